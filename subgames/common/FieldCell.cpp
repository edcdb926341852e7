/*
 * Stores the goal point and the field size in fields, then turns on through the inner object.
 */
#include "subgames/common/FieldCell.h"

void FieldCell::SetGoal(std::int16_t X, std::int16_t Y)
{
    m_nXGoal = X;
    m_nYGoal = Y;
}

void FieldCell::TurnOn(std::int16_t xMax, std::int16_t yMax)
{
    m_nMaxX = xMax;
    m_nMaxY = yMax;
    GameObject_TurnOn();
}
