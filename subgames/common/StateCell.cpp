/*
 * Toggles the 0/1 state together with the inner state name, clears the state and countdown before
 * the field-cell turn-on, and stores a new field size.
 */
#include "subgames/common/StateCell.h"

void StateCell::SwitchState()
{
    if (m_nCurrentState == 0) {
        m_nCurrentState = 1;
        m_ptrBaseObject->ProcessState("bad");
    } else {
        m_nCurrentState = 0;
        m_ptrBaseObject->ProcessState("default");
    }
}

void StateCell::TurnOn(std::int16_t xMax, std::int16_t yMax)
{
    m_nCurrentState = 0;
    m_nHitRecently = 0;
    FieldCell::TurnOn(xMax, yMax);
}

void StateCell::UpdateValidMoveArea(GdiHandle, std::int16_t width, std::int16_t height)
{
    m_nMaxX = width;
    m_nMaxY = height;
}
