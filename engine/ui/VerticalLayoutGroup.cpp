/*
 * Stacks child rectangles in a column in two passes. The horizontal pass sets widths and left
 * insets from the group's own width; the vertical pass measures the stack, resizes the group to it
 * if asked, then walks the children down from the top edge. RunLayout orders groups by depth, so a
 * parent fixes widths before nested groups read them, and nested groups fix heights before the
 * parent measures them.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Measuring and placing share this filter, so a child that is inactive or has no RectTransform
// takes up neither height nor spacing.
template <class Fn>
void ForEachLaidOutChild(const Transform& t, Fn fn) {
    for (Transform* child : t.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (RectTransform* rt = child->gameObject().GetComponent<RectTransform>()) fn(*rt);
    }
}

// Counts ancestors: an object at the top gives 0, and a parent sorts before everything below it.
int Depth(const Component& c) {
    int d = 0;
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        ++d;
    return d;
}

}  // namespace

float VerticalLayoutGroup::contentHeight() const {
    const RectTransform* self = GetComponent<RectTransform>();
    const Vector2 size = self ? self->rect().size() : Vector2{};
    float total = padding.top + padding.bottom;
    int n = 0;
    ForEachLaidOutChild(transform(), [&](RectTransform& child) {
        total += child.RectIn(size).height;
        ++n;
    });
    // Spacing lies between children only: three children of height 20 with spacing 5 and no
    // padding give 60 + 10 = 70.
    if (n > 1) total += spacing * static_cast<float>(n - 1);
    return total;
}

void VerticalLayoutGroup::SetLayoutHorizontal() {
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    const Vector2 size = self->rect().size();
    const float inner = size.x - padding.left - padding.right;
    const float hf = HorizontalFactor(childAlignment);
    ForEachLaidOutChild(transform(), [&](RectTransform& child) {
        const float width = childControlWidth ? inner : child.RectIn(size).width;
        child.SetInsetAndSizeFromParentEdge(RectEdge::Left, padding.left + (inner - width) * hf,
                                            width);
    });
}

void VerticalLayoutGroup::SetLayoutVertical() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    const float needed = contentHeight();
    // The resize must come before the size is read again: once the height equals needed, the spare
    // room below is zero and the stack starts at padding.top whatever the alignment.
    if (fitHeightToContent) self->SetSizeWithCurrentAnchors(RectAxis::Vertical, needed);
    const Vector2 size = self->rect().size();
    // With height 200, needed 120, padding.top 10 and a factor of 0.5, the first child starts at
    // 10 + 80 * 0.5 = 50.
    float y = padding.top + (size.y - needed) * VerticalFactor(childAlignment);
    ForEachLaidOutChild(transform(), [&](RectTransform& child) {
        const float height = child.RectIn(size).height;
        child.SetInsetAndSizeFromParentEdge(RectEdge::Top, y, height);
        y += height + spacing;
    });
}

void VerticalLayoutGroup::SetLayout() {
    SetLayoutHorizontal();
    SetLayoutVertical();
}

void VerticalLayoutGroup::OnEnable() {
    if (RectTransform* rt = GetComponent<RectTransform>()) ForceRebuildLayout(*rt);
}

void RunLayout(std::vector<VerticalLayoutGroup*>& groups) {
    // Groups at one depth cannot contain each other, so their order among themselves does not
    // matter, and an unstable sort allocates nothing.
    std::sort(groups.begin(), groups.end(),
              [](const VerticalLayoutGroup* a, const VerticalLayoutGroup* b) {
                  return Depth(*a) < Depth(*b);
              });
    for (VerticalLayoutGroup* g : groups)
        g->SetLayoutHorizontal();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        (*it)->SetLayoutVertical();
}

void ForceRebuildLayout(RectTransform& root) {
    std::vector<VerticalLayoutGroup*> groups;
    root.gameObject().GetComponentsInChildren<VerticalLayoutGroup>(groups);
    std::erase_if(groups, [](const VerticalLayoutGroup* g) { return !g->isActiveAndEnabled(); });
    RunLayout(groups);
}

}  // namespace engine
