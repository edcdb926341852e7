#include "platform/graphics/BlitCollector.h"

#include <algorithm>

namespace platform {

namespace {

using Blit = BlitCollector::Blit;

// Where a blit can change the target: for a keyed one the box of its opaque
// pixels (a tool bar picture is key grey but for a strip at the bottom). A
// copy between formats compares the key unmasked, so it takes the whole box.
SurfaceRect PlaceOf(const Blit& blit, PixelFormat targetFormat)
{
    if (!blit.key || !blit.source || blit.source->Format() != targetFormat)
        return blit.To();
    const std::uint32_t key = blit.source->Format() == PixelFormat::Xrgb8888 ? *blit.key : (*blit.key & 0xFFFFu);
    const auto runs = blit.source->RunsWithout(key);
    SurfaceRect box{blit.from.right, blit.from.bottom, blit.from.left, blit.from.top};
    for (int row = blit.from.top; row < blit.from.bottom; ++row) {
        const auto* run = runs->runs.data() + runs->firstRunOfRow[static_cast<std::size_t>(row)];
        const auto* end = runs->runs.data() + runs->firstRunOfRow[static_cast<std::size_t>(row) + 1];
        for (; run != end; ++run) {
            const int start = std::max<int>(run->start, blit.from.left);
            const int stop = std::min<int>(run->start + run->length, blit.from.right);
            if (stop <= start)
                continue;
            box = {std::min(box.left, start), std::min(box.top, row), std::max(box.right, stop),
                   std::max(box.bottom, row + 1)};
        }
    }
    if (box.IsEmpty())
        return {};
    const int dx = blit.x - blit.from.left;
    const int dy = blit.y - blit.from.top;
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

}  // namespace

void DrawBlitPart(Surface& target, const Blit& blit, const SurfaceRect& clip)
{
    const SurfaceRect part = Intersection(blit.To(), clip);
    if (part.IsEmpty() || !blit.source)
        return;
    const SurfaceRect from{blit.from.left + (part.left - blit.x), blit.from.top + (part.top - blit.y),
                           blit.from.left + (part.right - blit.x), blit.from.top + (part.bottom - blit.y)};
    if (blit.key)
        BlitKeyed(target, part.left, part.top, *blit.source, from, *blit.key);
    else
        BlitCopy(target, part.left, part.top, *blit.source, from);
}

std::vector<std::optional<std::size_t>> MatchInOrder(const std::vector<Blit>& before, const std::vector<Blit>& now)
{
    std::vector<std::optional<std::size_t>> partner(now.size());
    // The look-ahead is bounded, so that a frame of many blits that all
    // changed costs no more than a pass; a longer run of blits that one
    // frame has and the other has not is drawn again instead.
    constexpr std::size_t kLookAhead = 32;
    const auto findFrom = [](const std::vector<Blit>& blits, std::size_t start, const Blit& wanted) {
        const std::size_t stop = std::min(blits.size(), start + kLookAhead);
        for (std::size_t at = start; at < stop; ++at)
            if (blits[at].SamePlacing(wanted))
                return at;
        return blits.size();
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() && j < now.size()) {
        if (before[i].SamePlacing(now[j])) {
            partner[j++] = i++;
            continue;
        }
        // Skip the shorter run of blits that one frame has and the other has not.
        const std::size_t inBefore = findFrom(before, i + 1, now[j]);
        const std::size_t inNow = findFrom(now, j + 1, before[i]);
        const bool foundBefore = inBefore < before.size();
        const bool foundNow = inNow < now.size();
        if (foundBefore && (!foundNow || inBefore - i <= inNow - j)) {
            i = inBefore;
        } else if (foundNow) {
            j = inNow;
        } else {
            ++i;
            ++j;
        }
    }
    return partner;
}

void BlitCollector::Start()
{
    m_bCollecting = true;
    m_frame.clear();
}

void BlitCollector::Add(std::shared_ptr<const Surface> source, int x, int y, const SurfaceRect& from,
                        std::optional<std::uint32_t> key)
{
    const std::uint64_t stamp = source->Stamp();
    m_frame.push_back({std::move(source), stamp, from, x, y, key, SurfaceRect{}});
}

void BlitCollector::DrawAll(Surface& target, ChangedArea& changed)
{
    for (Blit& blit : m_frame) {
        blit.place = PlaceOf(blit, target.Format());
        DrawBlitPart(target, blit, blit.To());
        changed.Add(blit.To());
    }
}

void BlitCollector::DrawWhereChanged(Surface& target, ChangedArea& changed)
{
    const std::vector<std::optional<std::size_t>> partner = MatchInOrder(m_lastFrame, m_frame);
    std::vector<bool> stays(m_lastFrame.size(), false);
    ChangedArea places;
    for (std::size_t j = 0; j < m_frame.size(); ++j) {
        Blit& blit = m_frame[j];
        if (partner[j]) {
            blit.place = m_lastFrame[*partner[j]].place;
            stays[*partner[j]] = true;
        } else {
            blit.place = PlaceOf(blit, target.Format());
            places.Add(blit.place);
        }
    }
    for (std::size_t i = 0; i < m_lastFrame.size(); ++i)
        if (!stays[i])
            places.Add(m_lastFrame[i].place);
    const SurfaceRect bounds = target.Bounds();
    for (const Blit& blit : m_frame)
        for (const SurfaceRect& place : places.Rects())
            DrawBlitPart(target, blit, Intersection(place, bounds));
    for (const SurfaceRect& place : places.Rects())
        changed.Add(Intersection(place, bounds));
}

void BlitCollector::Flush(Surface& target, ChangedArea& changed)
{
    if (!m_bCollecting)
        return;
    DrawAll(target, changed);
    m_bCollecting = false;
    m_frame.clear();
    m_lastFrame.clear();
    m_targetAfterLastFrame.reset();
}

void BlitCollector::Finish(Surface& target, ChangedArea& changed)
{
    if (!m_bCollecting)
        return;
    m_bCollecting = false;
    // A source written after it was collected is drawn as it is now, so it
    // must not pass for the same as before.
    for (Blit& blit : m_frame)
        blit.stamp = blit.source->Stamp();
    if (!m_targetAfterLastFrame || *m_targetAfterLastFrame != target.Stamp())
        DrawAll(target, changed);
    else
        DrawWhereChanged(target, changed);
    KeepAsLastFrame(target);
}

void BlitCollector::KeepAsLastFrame(const Surface& target)
{
    m_lastFrame.swap(m_frame);
    m_frame.clear();
    // The last frame's pixels stay known by their stamps alone.
    for (Blit& blit : m_lastFrame)
        blit.source.reset();
    m_targetAfterLastFrame = target.Stamp();
}

}  // namespace platform
