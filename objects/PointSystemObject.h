#pragma once
// The point system (type word "pointsystem"): an object kind that keeps
// named point classes with a 16-bit total each and changes them on the
// message words "addclass", "addpoints" and "removepoints". Every other
// message, and every other operation, is the inner object's. The totals live
// as long as the object; nothing draws, saves or hands them on.

#include <string>
#include <string_view>
#include <vector>

#include "engine/model/GameObject.h"
#include "engine/globals/KeyedCollection.h"
#include "objects/ForwardingObject.h"
#include "objects/PointItem.h"

class PointSystemObject final : public ForwardingObject {
public:
    // The three words are handled alike in verify mode: isValid is left as
    // it was and nothing goes to the parent.
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) override;

    // The point classes in the order they were made, keyed by name.
    const KeyedCollection<PointItem>& PointItems() const { return m_cPointItems; }

private:
    enum class Direction { Add, Remove };

    // Answers false when the message is not one of the point system's own.
    bool HandlePointMessage(std::string_view message);
    void AddClass(const std::string& name);
    void ApplyPairs(const std::vector<std::string>& words, Direction direction);

    KeyedCollection<PointItem> m_cPointItems;
};

// What the object factory makes for the type word "pointsystem".
GameObjectPtr CreatePointSystemObject();
