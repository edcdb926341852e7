#pragma once
// How deeply message deliveries may nest. A script can send a message that
// runs a script that sends it again (an object telling itself to run the
// script it is running); without a bound that recursion ends in a stack
// overflow, and with two such lines in one script it doubles at every
// level. Each delivery holds a MessageNesting for as long as it runs.

#include <string_view>

namespace GlobalVariables {

// No game needs deliveries nested nearly this deep.
inline constexpr int kMostNestedDeliveries = 256;

class MessageNesting {
public:
    // receiver names who gets the message, for the report.
    MessageNesting(std::string_view receiver, std::string_view message);
    ~MessageNesting();
    MessageNesting(const MessageNesting&) = delete;
    MessageNesting& operator=(const MessageNesting&) = delete;

    // Whether the message may be delivered. Once one would go deeper than
    // kMostNestedDeliveries it is dropped, and so is every message sent
    // until the outermost delivery has returned: the runaway chain ends
    // there, whatever it would still have set off. Each message that went
    // too deep is reported once.
    bool Allowed() const { return m_allowed; }

private:
    bool m_allowed;
};

}  // namespace GlobalVariables
