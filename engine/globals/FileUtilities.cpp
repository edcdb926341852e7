#include "engine/globals/FileUtilities.h"

#include <string>

#include "platform/forms/Dialogs.h"

namespace GlobalVariables {

namespace {

void ShowNotFound(std::string_view path)
{
    platform::GetDialogs().MessageBox("File " + platform::ShownPath(path) + " not found",
                                      platform::kDefaultMessageBoxTitle, platform::MessageBoxButtons::Ok);
}

}  // namespace

bool DoesFileExist(std::string_view path) { return !path.empty() && platform::FileExists(path); }

void DeleteFileIfExists(std::string_view path)
{
    if (DoesFileExist(path))
        platform::DeleteFile(path);
}

std::unique_ptr<platform::TextStream> OpenTextStream(std::string_view path, OpenMode mode, Create create,
                                                     ReadLength length)
{
    const bool mayCreate = create == Create::Yes;
    if (mayCreate || DoesFileExist(path)) {
        if (auto stream = platform::OpenTextFile(path, mode, mayCreate, length))
            return stream;
        // A file that is there but cannot be read is as good as missing to
        // the reader, so it gets the same message. A file that cannot be
        // made is left to the writer, which knows what it loses.
        if (!mayCreate)
            ShowNotFound(path);
        return platform::UnopenedTextStream();
    }
    ShowNotFound(path);
    return platform::UnopenedTextStream();
}

std::optional<std::string> ReadFileStart(std::string_view path, std::size_t count)
{
    std::optional<std::string> start = DoesFileExist(path) ? platform::ReadFileStart(path, count) : std::nullopt;
    if (!start)
        ShowNotFound(path);
    return start;
}

TextFileStart OpenTextStreamStart(std::string_view path, std::size_t mostBytes)
{
    std::optional<std::string> text = ReadFileStart(path, mostBytes + 1);
    if (!text)
        return {platform::UnopenedTextStream(), false};
    const bool cut = text->size() > mostBytes;
    if (cut) {
        const std::size_t lastLineEnd = text->find_last_of("\r\n", mostBytes - 1);
        text->resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
    }
    return {platform::MemoryTextStream(std::move(*text), std::string(path)), cut};
}

void ReportReadNoFurther(std::string_view path, std::size_t mostBytes)
{
    platform::ReportReadNoFurther(path, mostBytes);
}

}  // namespace GlobalVariables
