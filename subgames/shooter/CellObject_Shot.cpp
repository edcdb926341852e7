/*
 * Runs a shot's flight, hit and idle phases: Reset readies a flight from the launch point, each
 * Update places the shot at its goal x and one step further along its path, and
 * LetGettingDestroyed starts a countdown that Update spends before hiding the shot.
 */
#include "subgames/shooter/CellObject_Shot.h"

#include "engine/globals/Numbers.h"

namespace {

constexpr std::int16_t kTicksWhileIdle = 100;
constexpr std::int16_t kTicksAfterHit = 2;
constexpr std::int16_t kSpeed = 12;

}  // namespace

// With true, the count of 2 lets two more updates draw the shot in "bad" before the third hides
// it.
void CellObject_Shot::LetGettingDestroyed(bool value)
{
    m_bGettingDestroyed = value;
    if (value)
        m_ptrBaseObject->ProcessState("bad");
    m_nTicksLeft = kTicksAfterHit;
}

void CellObject_Shot::Reset()
{
    m_nDistance = 0;
    m_bGettingDestroyed = false;
    m_nSpeed = kSpeed;
    m_nTicksLeft = kTicksWhileIdle;
    m_ptrBaseObject->ProcessState("default");
    m_nBottomLimit = kFieldHeight;
}

void CellObject_Shot::Update()
{
    // The count only falls during a hit, so a flying shot never times out here.
    if (m_nTicksLeft == 0) {
        LetVisible(false);
        m_nTicksLeft = kTicksWhileIdle;
        return;
    }
    if (m_bGettingDestroyed)
        --m_nTicksLeft;
    Letxpos(m_nXGoal);
    Fly();
}

// A shot that has left the field hides and stops advancing, so its distance
// stays small.
void CellObject_Shot::Fly()
{
    bool gone = false;
    if (m_bGoodCell) {
        Letypos(Numbers::SaturateToInt16(std::int32_t{m_nYGoal} - m_nDistance));
        // The player's shot leaves once it has passed the top: with a goal y of 500, a distance of
        // 504 puts it at -4.
        gone = m_nDistance > m_nYGoal;
    } else {
        Letypos(Numbers::SaturateToInt16(std::int32_t{m_nYGoal} + m_nDistance));
        gone = Getypos() > m_nBottomLimit;
    }
    if (gone)
        LetVisible(false);
    else
        m_nDistance = Numbers::SaturateToInt16(std::int32_t{m_nDistance} + m_nSpeed);
}
