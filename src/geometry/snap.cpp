/*
 * Works out how far to nudge a moved rectangle so it lines up with the canvas, with other objects,
 * or into equal spacing, treating each axis independently. best_on_axis feeds every candidate
 * through consider. consider drops candidates beyond the threshold and keeps the best by distance,
 * then rank, then ids, then signed delta. The candidates are canvas centre or edge alignments, any
 * anchor-to-anchor alignment with each valid target, and spacing built from the nearest
 * neighbours. snap_rect turns the screen-pixel threshold into chapter units by zoom, applies both
 * axis deltas, and adds guide lines or gap markers for whatever snapped. Bad input, or a snapped
 * rectangle that is not valid, gives a default SnapResult.
 */
#include "geometry/snap.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace geometry {

namespace {

// Lower rank wins among candidates equally far away.
constexpr std::uint8_t rank_canvas_centre = 0;
constexpr std::uint8_t rank_canvas_edge = 1;
constexpr std::uint8_t rank_object_centre = 2;
constexpr std::uint8_t rank_object_same_edge = 3;
constexpr std::uint8_t rank_object_other = 4;
constexpr std::uint8_t rank_spacing_centred = 5;
constexpr std::uint8_t rank_spacing_repeated = 6;

// One axis of a rectangle: its extent on this axis and on the other one.
struct Span {
    float start = 0.0f;
    float end = 0.0f;
    // The perpendicular extent, used to decide which targets are neighbours and how long a guide
    // line is drawn.
    float other_start = 0.0f;
    float other_end = 0.0f;
};

// Any axis value other than axis_x is treated as the y axis.
Span span_of(const Rect& rect, std::uint8_t axis) {
    if (axis == axis_x) return {rect.x, rect.right(), rect.y, rect.bottom()};
    return {rect.y, rect.bottom(), rect.x, rect.right()};
}

// 0 is the start, 1 the centre and anything else the end: a span of 10..30 has its centre at 20.
float anchor(const Span& span, int which) {
    switch (which) {
        case 0:
            return span.start;
        case 1:
            return span.start + (span.end - span.start) * 0.5f;
        default:
            return span.end;
    }
}

enum class CandidateForm : std::uint8_t { Alignment, Spacing };

struct SnapCandidate {
    CandidateForm form = CandidateForm::Alignment;
    // Alignment: guide position and the target's span. Spacing: gaps a..b and c..d.
    float guide = 0.0f;
    // Used only by alignment candidates; for the canvas it is the canvas span.
    Span target;
    std::array<float, 4> gaps{};
    // Zero for canvas candidates; for spacing, the ids of the two neighbours involved.
    std::uint64_t first_id = 0;
    std::uint64_t second_id = 0;
    // Offset to add to the moved rectangle's position on this axis.
    float delta = 0.0f;
    std::uint8_t rank = 0;
};

// When distance, rank and ids all tie, the smaller signed delta wins, so -3 is kept over +3.
bool better(const SnapCandidate& next, const SnapCandidate& kept) {
    const float next_distance = std::fabs(next.delta);
    const float kept_distance = std::fabs(kept.delta);
    if (next_distance != kept_distance) return next_distance < kept_distance;
    if (next.rank != kept.rank) return next.rank < kept.rank;
    if (next.first_id != kept.first_id) return next.first_id < kept.first_id;
    if (next.second_id != kept.second_id) return next.second_id < kept.second_id;
    return next.delta < kept.delta;
}

void consider(std::optional<SnapCandidate>& best, const SnapCandidate& candidate, float threshold) {
    // The threshold is inclusive: a candidate exactly at it is still accepted.
    if (!std::isfinite(candidate.delta) || std::fabs(candidate.delta) > threshold) return;
    if (!best || better(candidate, *best)) best = candidate;
}

// Of the nine anchor pairs, five remain: centre to centre, and each of the moved rectangle's edges
// to either canvas edge.
void align_with_canvas(std::optional<SnapCandidate>& best, const Span& moved, const Span& canvas, float threshold) {
    for (int m = 0; m < 3; ++m) {
        for (int t = 0; t < 3; ++t) {
            const bool centres = m == 1 && t == 1;
            if ((m == 1) != (t == 1)) continue;  // the canvas offers centre to centre or edge to edge only
            const float position = anchor(canvas, t);
            consider(best,
                     {CandidateForm::Alignment,
                      position,
                      canvas,
                      {},
                      0,
                      0,
                      position - anchor(moved, m),
                      centres ? rank_canvas_centre : rank_canvas_edge},
                     threshold);
        }
    }
}

void align_with_object(std::optional<SnapCandidate>& best, const Span& moved, const Span& target, std::uint64_t id,
                       float threshold) {
    // All nine anchor pairs are tried: centres rank highest, then matching edges, then the rest,
    // such as a start meeting an end.
    for (int m = 0; m < 3; ++m) {
        for (int t = 0; t < 3; ++t) {
            std::uint8_t rank = rank_object_other;
            if (m == 1 && t == 1) {
                rank = rank_object_centre;
            } else if (m == t) {
                rank = rank_object_same_edge;
            }
            const float position = anchor(target, t);
            consider(best, {CandidateForm::Alignment, position, target, {}, id, 0, position - anchor(moved, m), rank},
                     threshold);
        }
    }
}

// Targets that overlap the moved rectangle strictly on the other axis.
bool is_neighbour(const SnapTarget& target, const Span& moved, std::uint8_t axis) {
    // A target with an invalid rectangle is never a neighbour.
    if (!rect_is_valid(target.rect)) return false;
    const Span span = span_of(target.rect, axis);
    // The overlap is strict, so rectangles that only touch on the other axis are not neighbours.
    return span.other_start < moved.other_end && moved.other_start < span.other_end;
}

// The neighbour ending at or before `limit` with the largest end (ties to the smaller id).
const SnapTarget* nearest_before(std::span<const SnapTarget> targets, const Span& moved, std::uint8_t axis, float limit,
                                 const SnapTarget* excluded) {
    const SnapTarget* found = nullptr;
    float found_end = 0.0f;
    for (const SnapTarget& target : targets) {
        if (&target == excluded || !is_neighbour(target, moved, axis)) continue;
        const float end = span_of(target.rect, axis).end;
        if (!(end <= limit)) continue;
        // A later target replaces the one found only with a larger end, or with an equal end and a
        // smaller id.
        if (!found || end > found_end || (end == found_end && target.id < found->id)) {
            found = &target;
            found_end = end;
        }
    }
    return found;
}

// The neighbour starting at or after `limit` with the smallest start (ties to the smaller id).
const SnapTarget* nearest_after(std::span<const SnapTarget> targets, const Span& moved, std::uint8_t axis, float limit,
                                const SnapTarget* excluded) {
    const SnapTarget* found = nullptr;
    float found_start = 0.0f;
    for (const SnapTarget& target : targets) {
        if (&target == excluded || !is_neighbour(target, moved, axis)) continue;
        const float start = span_of(target.rect, axis).start;
        if (!(start >= limit)) continue;
        if (!found || start < found_start || (start == found_start && target.id < found->id)) {
            found = &target;
            found_start = start;
        }
    }
    return found;
}

SnapCandidate spacing_candidate(float delta, std::array<float, 4> gaps, std::uint64_t first, std::uint64_t second,
                                std::uint8_t rank) {
    return {CandidateForm::Spacing, 0.0f, {}, gaps, first, second, delta, rank};
}

// Tries three layouts: centred between the nearest neighbour on each side, repeating the gap of
// the two neighbours before, and repeating the gap of the two neighbours after.
void equal_spacing(std::optional<SnapCandidate>& best, const Span& moved, std::span<const SnapTarget> targets,
                   std::uint8_t axis, float threshold) {
    const float size = moved.end - moved.start;
    const SnapTarget* before = nearest_before(targets, moved, axis, moved.start, nullptr);
    const SnapTarget* after = nearest_after(targets, moved, axis, moved.end, nullptr);
    if (before && after) {
        const Span p = span_of(before->rect, axis);
        const Span n = span_of(after->rect, axis);
        // With p.end 100, n.start 200 and size 40, the free space is 60 and new_start is 130,
        // giving gaps of 100..130 and 170..200.
        const float free_space = n.start - p.end - size;
        if (free_space >= 0.0f) {
            const float new_start = p.end + free_space * 0.5f;
            consider(best,
                     spacing_candidate(new_start - moved.start, {p.end, new_start, new_start + size, n.start},
                                       before->id, after->id, rank_spacing_centred),
                     threshold);
        }
    }
    if (before) {
        const Span p = span_of(before->rect, axis);
        // Passing `before` as excluded keeps it from being chosen as its own neighbour; with
        // pp.end 50, p.start 70 and p.end 100, the 20-unit gap repeats and new_start becomes 120.
        if (const SnapTarget* beyond = nearest_before(targets, moved, axis, p.start, before)) {
            const Span pp = span_of(beyond->rect, axis);
            const float new_start = p.end + (p.start - pp.end);
            consider(best,
                     spacing_candidate(new_start - moved.start, {pp.end, p.start, p.end, new_start}, beyond->id,
                                       before->id, rank_spacing_repeated),
                     threshold);
        }
    }
    if (after) {
        const Span n = span_of(after->rect, axis);
        if (const SnapTarget* beyond = nearest_after(targets, moved, axis, n.end, after)) {
            const Span nn = span_of(beyond->rect, axis);
            // The mirror case: the moved end sits one repeated gap before n.start.
            const float new_end = n.start - (nn.start - n.end);
            consider(best,
                     spacing_candidate(new_end - moved.end, {new_end, n.start, n.end, nn.start}, after->id, beyond->id,
                                       rank_spacing_repeated),
                     threshold);
        }
    }
}

std::optional<SnapCandidate> best_on_axis(const Rect& moved, const Rect& canvas, std::span<const SnapTarget> targets,
                                          const SnapSettings& settings, std::uint8_t axis, float threshold) {
    std::optional<SnapCandidate> best;
    const Span moved_span = span_of(moved, axis);
    // Canvas snapping is skipped when the canvas rectangle is not valid.
    if (settings.snap_canvas && rect_is_valid(canvas)) {
        align_with_canvas(best, moved_span, span_of(canvas, axis), threshold);
    }
    if (settings.snap_objects) {
        for (const SnapTarget& target : targets) {
            if (rect_is_valid(target.rect)) {
                align_with_object(best, moved_span, span_of(target.rect, axis), target.id, threshold);
            }
        }
    }
    // Spacing relies only on snap_spacing; the neighbour searches go through the same targets
    // whether or not snap_objects is on.
    if (settings.snap_spacing) equal_spacing(best, moved_span, targets, axis, threshold);
    return best;
}

void add_guides(std::vector<SnapGuide>& guides, const std::optional<SnapCandidate>& candidate, const Rect& snapped,
                std::uint8_t axis) {
    if (!candidate) return;
    const Span s = span_of(snapped, axis);
    if (candidate->form == CandidateForm::Alignment) {
        // The alignment guide spans both the target and the snapped rectangle on the perpendicular
        // axis.
        guides.push_back({guide_line, axis, candidate->guide, std::min(candidate->target.other_start, s.other_start),
                          std::max(candidate->target.other_end, s.other_end)});
        return;
    }
    // Both gap markers are drawn across the middle of the snapped rectangle.
    const float across = s.other_start + (s.other_end - s.other_start) * 0.5f;
    guides.push_back({guide_gap, axis, candidate->gaps[0], candidate->gaps[1], across});
    guides.push_back({guide_gap, axis, candidate->gaps[2], candidate->gaps[3], across});
}

}  // namespace

SnapResult snap_rect(const Rect& moved, const Rect& canvas, std::span<const SnapTarget> targets, float zoom,
                     const SnapSettings& settings) {
    if (!settings.snap_enabled || !rect_is_valid(moved) || !std::isfinite(zoom) || !(zoom > 0.0f) ||
        !std::isfinite(settings.snap_threshold_px) || !(settings.snap_threshold_px > 0.0f)) {
        return {};
    }
    // The threshold is capped in screen pixels and then divided by zoom: 8 px at zoom 2 gives 4
    // chapter units when 8 is under the cap.
    const float threshold = std::min(settings.snap_threshold_px, max_snap_threshold_px) / zoom;
    // A very small zoom can push the threshold to infinity, and then nothing snaps.
    if (!std::isfinite(threshold)) return {};

    const std::optional<SnapCandidate> best_x = best_on_axis(moved, canvas, targets, settings, axis_x, threshold);
    const std::optional<SnapCandidate> best_y = best_on_axis(moved, canvas, targets, settings, axis_y, threshold);
    // An axis with no candidate stays where it is.
    const float dx = best_x ? best_x->delta : 0.0f;
    const float dy = best_y ? best_y->delta : 0.0f;
    const Rect snapped{moved.x + dx, moved.y + dy, moved.width, moved.height};
    // Adding a delta can overflow the rectangle's edges, and then no snap is reported.
    if (!rect_is_valid(snapped)) return {};

    SnapResult result{{}, dx, dy};
    if (best_x || best_y) {
        // Each axis adds at most two guides, one line or two gap markers, so four is the most.
        result.guides.reserve(4);
        add_guides(result.guides, best_x, snapped, axis_x);
        add_guides(result.guides, best_y, snapped, axis_y);
    }
    return result;
}

}  // namespace geometry
