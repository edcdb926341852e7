/*
 * Shows the game's message and input boxes as modal Qt dialogs. Each choice of buttons maps to a
 * Qt button set with a default and an escape button, and the button pressed maps back to the
 * game's result. Input text goes in and comes back as Latin-1, and a cancelled input box answers
 * none.
 */
#include "platform/qt/QtDialogs.h"

#include <QInputDialog>
#include <QMessageBox>

#include "platform/qt/QtConversions.h"

namespace platform {

namespace {

using qtconvert::FromGame;

// Which buttons show, which one Enter presses and which one Escape presses.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};

ButtonSet ButtonsOf(MessageBoxButtons buttons)
{
    switch (buttons) {
    case MessageBoxButtons::Ok:
        return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
    case MessageBoxButtons::OkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case MessageBoxButtons::YesNo:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    case MessageBoxButtons::YesNoCancel:
        // With three buttons, Escape means Cancel, not No.
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::Cancel};
    }
    // A value outside the enum falls back to a lone OK button.
    return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

MessageBoxResult ResultOf(int pressed, MessageBoxButtons buttons)
{
    switch (pressed) {
    case QMessageBox::Ok:
        return MessageBoxResult::Ok;
    case QMessageBox::Yes:
        return MessageBoxResult::Yes;
    case QMessageBox::No:
        return MessageBoxResult::No;
    case QMessageBox::Cancel:
        return MessageBoxResult::Cancel;
    default:
        // Closed without a button (the window's close box): as Escape.
        return buttons == MessageBoxButtons::Ok      ? MessageBoxResult::Ok
               : buttons == MessageBoxButtons::YesNo ? MessageBoxResult::No
                                                     : MessageBoxResult::Cancel;
    }
}

}  // namespace

MessageBoxResult QtDialogs::MessageBox(const std::string& text, const std::string& title, MessageBoxButtons buttons)
{
    const ButtonSet set = ButtonsOf(buttons);
    QMessageBox box(QMessageBox::NoIcon, FromGame(title), FromGame(text), set.buttons);
    box.setDefaultButton(set.defaultButton);
    box.setEscapeButton(set.escapeButton);
    // Each call builds a fresh box with no parent and runs it modally until a button or the close
    // box ends it.
    return ResultOf(box.exec(), buttons);
}

std::optional<std::string> QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(nullptr, FromGame(title), FromGame(prompt), QLineEdit::Normal,
                                                 FromGame(defaultText), &accepted);
    // Cancel or closing the box answers none, which stays distinct from an accepted empty text.
    if (!accepted)
        return std::nullopt;
    const QByteArray bytes = answer.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace platform
