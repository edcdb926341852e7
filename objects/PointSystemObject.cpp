#include "objects/PointSystemObject.h"

#include <memory>
#include <vector>

#include "engine/globals/Numbers.h"
#include "engine/globals/PathUtilities.h"
#include "engine/globals/Text.h"

void PointSystemObject::HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode,
                                      bool& isValid)
{
    if (!HandlePointMessage(message))
        m_ptrBaseObject->HandleMessage(message, child, verifyMode, isValid);
}

bool PointSystemObject::HandlePointMessage(std::string_view message)
{
    std::vector<std::string> words = GlobalVariables::SplitWords(message, "_");
    // A message of no words names nothing to do, here or in the inner object.
    if (words.empty())
        return true;
    const std::string& first = words.front();
    if (Text::EqualsNoCase(first, "addclass")) {
        if (words.size() >= 2)
            AddClass(words[1]);
        return true;
    }
    if (Text::EqualsNoCase(first, "addpoints")) {
        ApplyPairs(words, Direction::Add);
        return true;
    }
    if (Text::EqualsNoCase(first, "removepoints")) {
        ApplyPairs(words, Direction::Remove);
        return true;
    }
    return false;
}

void PointSystemObject::AddClass(const std::string& name)
{
    // A class of that name already there keeps its total: the keyed
    // collection refuses the second one.
    m_cPointItems.Add(PointItem{name, 0}, name);
}

void PointSystemObject::ApplyPairs(const std::vector<std::string>& words, Direction direction)
{
    // Pairs of a class name and an amount follow the first word; a last
    // name without an amount is ignored.
    for (std::size_t i = 1; i + 1 < words.size(); i += 2) {
        const std::string& name = words[i];
        std::optional<double> amount = Numbers::Parse(words[i + 1]);
        if (!amount)
            continue;  // not a number: the pair changes nothing
        std::int64_t change = Numbers::RoundToInt16(*amount);
        if (direction == Direction::Remove)
            change = -change;
        if (PointItem* item = m_cPointItems.Find(name))
            item->m_nPoints = Numbers::SaturateToInt16(item->m_nPoints + change);
        else
            m_cPointItems.Add(PointItem{name, Numbers::SaturateToInt16(change)}, name);
    }
}

GameObjectPtr CreatePointSystemObject() { return std::make_shared<PointSystemObject>(); }
