#pragma once

#include "base/Geometry.h"
#include "core/Screen.h"

#include <array>

namespace engine {
class Label;
class Layer;
class Sprite;
} // namespace engine

namespace game {

/// The pantry: the seven food categories as pages of eight items side by side on one strip, slid a page at
/// a time by two arrows and wrapping round at both ends (two copies of page 1 stand in at the seams). A tap
/// on an item stores one unit more of it and flies a small copy into the basket, where the copies pile up.
/// Opens on the page of `check_layer_pos`; the close button and the back key return to the stall. No pet,
/// no room bar. Engine thread only.
class Kitchen_View_Food : public Screen<Kitchen_View_Food>
{
public:
    static constexpr int kPages = 7;
    static constexpr int kItems = 8;

    bool init() override;
    /// The page strip, its two wrap-around copies, and the page of `check_layer_pos` opened.
    void create_all_play_area();
    /// One unit more of the item, stored and flushed.
    static void addFood(int category, int item);

    /// 0.5 s after entry: the empty-named effect, then "Tool Entry.mp3".
    void Start_Vocal(float) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    /// An item's position on its page, relative to the page's left edge (page and item from 1).
    static engine::Vec2 itemPosition(int page, int item);

    engine::Vec2 getBasketPoint() const { return m_basketPoint; }
    engine::Layer* getPageStrip() const { return m_pageStrip; }
    engine::Layer* getRightWrapCopy() const { return m_rightWrapCopy; }
    engine::Layer* getLeftWrapCopy() const { return m_leftWrapCopy; }
    engine::Label* getTitleLabel() const { return m_titleLabel; }
    engine::Sprite* getCloseButton() const { return m_closeButton; }
    engine::Sprite* getNextArrow() const { return m_nextArrow; }
    engine::Sprite* getPrevArrow() const { return m_prevArrow; }
    /// Item 1..8 of category 1..7 on the strip.
    engine::Sprite* getItem(int category, int item) const
    {
        return m_items[static_cast<std::size_t>(category - 1)][static_cast<std::size_t>(item - 1)];
    }

protected:
    void onBackKey() override;

private:
    using PageItems = std::array<engine::Sprite*, kItems>;

    void addControls();
    void addBasket();
    /// A plain layer at `x` holding a page-1 background and the eight page-1 items.
    engine::Layer* addWrapCopy(float x);
    void openPage(int category);
    void showTitle(int category);

    void nextPage();
    void previousPage();
    void wrapToFirstPage();
    void wrapToLastPage();
    bool tapItems(engine::Vec2 inStrip);
    void takeItem(int category, int item);
    void advanceBasketPoint();
    void backToStall();

    engine::Vec2 m_basketPoint;
    std::array<engine::Sprite*, kPages> m_pageBackgrounds = {};
    engine::Sprite* m_closeButton = nullptr;
    engine::Sprite* m_nextArrow = nullptr;
    engine::Sprite* m_prevArrow = nullptr;
    engine::Sprite* m_titleBox = nullptr;
    engine::Label* m_titleLabel = nullptr; // the box's child
    engine::Layer* m_pageStrip = nullptr;
    engine::Layer* m_rightWrapCopy = nullptr;
    engine::Layer* m_leftWrapCopy = nullptr;
    engine::Sprite* m_basketBack = nullptr;
    engine::Sprite* m_basketFront = nullptr;
    std::array<PageItems, kPages> m_items = {};
};

} // namespace game
