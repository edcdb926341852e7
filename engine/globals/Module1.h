#pragma once
// Text helpers of module Module1. Each acts on the first occurrence of the
// sought text found without regard to case (FindLast on the last one);
// positions are 1-based and 0 means not found. All are total: an empty or
// missing sought text gives the input back.

#include <string>
#include <string_view>

namespace Module1 {

int FindLast(std::string_view text, std::string_view sought);
bool IsEmptyText(std::string_view text);
std::string RemoveFirst(std::string_view text, std::string_view sought);
std::string ReplaceFirst(std::string_view text, std::string_view sought, std::string_view replacement);
std::string TextBefore(std::string_view text, std::string_view sought);
std::string TextAfter(std::string_view text, std::string_view sought);

}  // namespace Module1
