/*
 * Only a good cell moves, jumping straight to its goal.
 */
#include "subgames/bricks/CellObject_Blinker.h"

void CellObject_Blinker::Update()
{
    if (!m_bGoodCell)
        return;
    m_ptrBaseObject->Letxpos(m_nXGoal);
    m_ptrBaseObject->Letypos(m_nYGoal);
}
