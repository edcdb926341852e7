#pragma once
// Qt ends the program with an abort and a core dump when it can open no
// display (no DISPLAY over ssh, in a package build or a script; a display
// that does not answer). While the application object is made, that end is
// told instead in one line of the program's own and the program ends with
// status 2. Qt's notes on the display made meanwhile (category qt.qpa.*) are
// held back, and passed on only when the application was made after all.

#include <string>

namespace platform {

class QtDisplayCheck {
public:
    // program: the name the line starts with.
    explicit QtDisplayCheck(std::string program);
    ~QtDisplayCheck();
    QtDisplayCheck(const QtDisplayCheck&) = delete;
    QtDisplayCheck& operator=(const QtDisplayCheck&) = delete;

    // The application was made: what was held back goes on.
    void Passed();

    static constexpr int kNoDisplayExit = 2;

private:
    bool m_passed = false;
};

// Why no display could be opened, from the environment Qt read.
std::string WhyNoDisplay();

}  // namespace platform
