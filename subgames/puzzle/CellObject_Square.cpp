// The puzzle's tile: its glide and its presses.
#include "subgames/puzzle/CellObject_Square.h"

#include "engine/model/MessageCalls.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/Text.h"

void CellObject_Square::UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action)
{
    // Mouseup, mouseover and any other action return here before the tile's script sees them.
    if (!Text::ContainsNoCase(action, "mousedown") && !Text::ContainsNoCase(action, "mouseclick"))
        return;
    // Holds the tile for the rest of the call, whatever the area does in SquareClicked.
    const std::shared_ptr<CellObject_Square> keepAlive = shared_from_this();
    // X and Y arrive relative to the area; subtracting the tile's position makes them relative to
    // the tile, saturated to int16.
    const std::int16_t dx = Numbers::SaturateToInt16(std::int32_t{X} - Getxpos());
    const std::int16_t dy = Numbers::SaturateToInt16(std::int32_t{Y} - Getypos());
    // With a tile 80 wide, dx from 0 to 80 counts as inside.
    if (dx >= 0 && dx <= Getwidth() && dy >= 0 && dy <= Getheight()) {
        MessageCalls::Interpret(*m_ptrBaseObject, "runsound owww", VerifyMode::Off);
        // The area is told only when the tile's parent is a SquareTileOwner.
        if (const std::shared_ptr<SquareTileOwner> owner = ParentArea<SquareTileOwner>())
            owner->SquareClicked(*this, m_ptrBaseObject->GetCurrentState());
    }
    // Every press reaches the inner object, whether it fell inside the tile or not.
    m_ptrBaseObject->UpdateGameObject(dx, dy, action);
}

CoordObject CellObject_Square::GetCurrentPosition() const
{
    CoordObject position;
    // This answers the home position, not where the tile stands in the middle of a glide.
    position.SetParams(m_nHomeX, m_nHomeY);
    return position;
}

void CellObject_Square::SetGoal(std::int16_t X, std::int16_t Y, std::int16_t Steps)
{
    m_nXGoal = X;
    m_nYGoal = Y;
    m_nSteps = Steps;
    m_nStepCount = 0;
    m_bMoving = true;
}

void CellObject_Square::Update()
{
    // An idle tile is put back at home on every tick.
    if (!m_bMoving) {
        Letxpos(m_nHomeX);
        Letypos(m_nHomeY);
        return;
    }
    if (m_nSteps < 1) {
        Letxpos(m_nXGoal);
        Letypos(m_nYGoal);
        EndGlide();
        return;
    }
    // With 7 steps the count runs from 0 to 6, so the tile shows home, then 1/7, and up to 6/7 of
    // the way. At count 7 EndGlide makes the goal home, and the next tick shows it.
    const double a = static_cast<double>(m_nStepCount) / m_nSteps;
    Letxpos(Numbers::RoundToInt16((1 - a) * m_nHomeX + a * m_nXGoal));
    Letypos(Numbers::RoundToInt16((1 - a) * m_nHomeY + a * m_nYGoal));
    if (++m_nStepCount == m_nSteps)
        EndGlide();
}

void CellObject_Square::EndGlide()
{
    m_nHomeX = m_nXGoal;
    m_nHomeY = m_nYGoal;
    // m_bMoving is cleared before AnimationDone, because the area may call SetGoal on this tile
    // from there to start the next shake glide, and that glide must not be cancelled afterwards.
    m_bMoving = false;
    if (const std::shared_ptr<SquareTileOwner> owner = ParentArea<SquareTileOwner>())
        owner->AnimationDone();
}

void CellObject_Square::TurnOn(std::int16_t XGoal, std::int16_t YGoal)
{
    m_nHomeX = XGoal;
    m_nHomeY = YGoal;
    // The position is not set here; the first Update of an idle tile moves it home.
    m_ptrBaseObject->TurnOn();
}
