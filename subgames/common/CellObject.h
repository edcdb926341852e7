#pragma once
// CellObject: what the six cells of the sub-games share. A cell is an object
// kind (an inner base object, everything forwarded) that only its play area
// makes, loads (PlayAreaFrame::LoadCell) and lists among its inner object's
// children, so the engine draws it and gives it mouse actions. The play area
// calls its Update on every tick.
//
// Forwarding that differs from other kinds:
//   LoadObject        the data file gets the program folder in front, and the
//                     preferences become "unused" (the tile passes its own)
//   TurnOff           nothing: state, animation and sound go on
//   AddChildObject    nothing: a cell has no children
//   HandleMessage     the whole message "reset" (any case) runs "default",
//                     in verify mode too; any other goes to the inner object
//   Interpret         always carried out (verify mode off)
//   ProcessState      forwarded; the answer is empty
//
// Cells with a field size derive from FieldCell, those with a 0/1 state and
// a hit countdown from StateCell.

#include <cstdint>
#include <memory>
#include <string>

#include "objects/ForwardingObject.h"

// Whether a cell's LoadObject keeps the caller's preferences line.
enum class CellPreferences { Unused, AsGiven };

class CellObject : public ForwardingObject {
public:
    explicit CellObject(CellPreferences preferences = CellPreferences::Unused);

    // --- GameObject operations with behaviour of their own ---
    void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
                    std::int16_t depth, const std::shared_ptr<ParentObject>& Parent, std::int16_t& width,
                    std::int16_t& height, const std::string& Children, const GameObjectPtr& derivedObject,
                    const std::string& preferences, GdiHandle DrawingSurfaceNew) override;
    void TurnOff() override;
    void AddChildObject(const GameObjectPtr& newObject) override;
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) override;
    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override;
    std::string ProcessState(const std::string& state) override;

    // --- Own operations of all six ---
    void SetGoodCell(bool NewVal) { m_bGoodCell = NewVal; }
    std::int16_t GetXGoal() const { return m_nXGoal; }
    void LetXGoal(std::int16_t value) { m_nXGoal = value; }
    std::int16_t GetYGoal() const { return m_nYGoal; }
    void LetYGoal(std::int16_t value) { m_nYGoal = value; }
    // One tick of the cell's own movement.
    virtual void Update() = 0;
    // The GameObject TurnOn, offered under its own name beside a cell's own
    // TurnOn with arguments.
    void GameObject_TurnOn() { TurnOn(); }

protected:
    // The play area that loaded the cell, when it is of that class; none
    // otherwise. Parent is weak: a cell never keeps its area alive.
    template <class Area>
    std::shared_ptr<Area> ParentArea()
    {
        return std::dynamic_pointer_cast<Area>(GetParent());
    }

    // The good-cell flag: the player's ship and shots, the paddle.
    bool m_bGoodCell = false;
    // The goal point: an anchor, a target, a launch point or a glide goal.
    std::int16_t m_nXGoal = 0;
    std::int16_t m_nYGoal = 0;

private:
    CellPreferences m_preferences;
};
