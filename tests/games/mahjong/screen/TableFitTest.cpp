// The mahjong table in both languages at seven window sizes: the setup card, a hand late in play
// with full rivers and melds, a claim prompt with two or five answers and its open choice of
// chows, and the settlement, looked over by LayoutCheck with the local river kept clear of the
// controls; and the four rivers of 24 discards each, which must not run into each other nor under
// the prompt.
#include <QDir>
#include <QFontMetrics>

#include "HistorySamples.h"
#include "JsonRead.h"
#include "LayoutCheck.h"
#include "MahjongTable2D.h"
#include "ScreenFixture.h"
#include "SeatLocalView.h"
#include "TableSamples.h"

namespace jz::test {
namespace {

const QList<QSize> SIZES{{360, 640}, {360, 780}, {480, 800}, {768, 1024}, {1280, 720}, {1920, 1080}, {2560, 1440}};

// A river of `count` tiles, the suits in turn.
json river(int count, int seed) {
    json tiles = json::array();
    for (int i = 0; i < count; ++i) tiles.push_back(((i + seed) % 3) * 100 + 1 + (i * 7 + seed) % 9);
    return tiles;
}

// Late in a hand: every river holds `discards` tiles and the other seats show their melds.
json late_view(int discards) {
    json view = play_view(0);
    for (int seat = 0; seat < 4; ++seat) view["players"][size_t(seat)]["discards"] = river(discards, seat);
    view["players"][1]["melds"] = json::array({meld("peng", {7, 7, 7}), meld("chi", {201, 202, 203})});
    view["players"][2]["melds"] = json::array({meld("gang", {313, 313, 313, 313}), meld("chi", {104, 105, 106})});
    view["players"][3]["melds"] = json::array({meld("peng", {109, 109, 109})});
    view["remaining"] = 4;
    return view;
}

// The local seat may make `actions` of the last discard (chow or pass unless told).
json claim_view(int discards, const json& actions = {"chi", "pass"}) {
    json view = late_view(discards);
    view["phase"] = 3;
    view["current_seat"] = 3;
    view["drawnTile"] = -1;
    view["players"][0]["concealed"] = 13;
    view["hand"] = hand_of({2, 3, 4, 102, 102, 103, 203, 204, 205, 207, 208, 311, 311});
    view["last_discard"] = {{"seat", 3}, {"tile", 206}};
    view["timer"] = {{"seat", -2}, {"remainingMs", 7600}, {"totalMs", 8000}, {"mine", true}, {"unlimited", false}};
    view["pending_actions"] =
        json::array({{{"seat", 0}, {"actions", actions}, {"chi_options", {{203, 204, 205}, {204, 205, 206}}}}});
    return view;
}

json setup_view() {
    return {{"setup", true},
            {"selfSeat", 0},
            {"seats", seats_summary()},
            {"options", {{"variant", "standard"}, {"timer", true}, {"turnSeconds", 15}}},
            {"decisionId", 1},
            {"version", 3}};
}

json over_view() {
    json view = late_view(12);
    view["phase"] = SeatLocalView::GAME_OVER;
    view["round_result"] = history::win_result();
    return view;
}

class TableFit : public ScreenFixture {
protected:
    // `river_in_sight`: no control may lie over a tile of the local river (no card covers the table).
    void look(const QString& what, bool river_in_sight = false) {
        const QString label = QStringLiteral("%1 %2x%3").arg(what).arg(screen->width()).arg(screen->height());
        LayoutCheck check;
        check.rows_line_up = true;
        if (river_in_sight)
            for (const QRectF& tile : river_tiles(0, int(read_list(screen->view()["players"][0], "discards").size())))
                check.keep_clear.append({QStringLiteral("a tile of the local river"), tile});
        for (const QString& fault : check.faults(screen.get()))
            ADD_FAILURE() << I18n::locale() << " " << label.toStdString() << ": " << fault.toStdString();
        shots.append({label, screen->grab().toImage()});
    }
    // A new screen of that size showing `view`, as a device opening the table mid-hand.
    void open(QSize size, const json& view) {
        screen.reset();
        settle();
        screen = std::make_unique<MahjongTableView>(link, frames);
        screen->resize(size);
        screen->show();
        frames.frame();
        send(view);
        frame(3000);  // past the deal and the drop of the newest discard
    }
    void show(const json& view, const QString& what, bool river_in_sight = false) {
        open(size_, view);
        look(what, river_in_sight);
    }
    void look_everywhere() {
        for (const QSize& size : SIZES) {
            size_ = size;
            show(setup_view(), QStringLiteral("setup"));
            show(late_view(24), QStringLiteral("late"), true);
            show(claim_view(24), QStringLiteral("claim"), true);
            press_action("chi");
            look(QStringLiteral("chow choice"), true);
            show(claim_view(24, {"hu", "gang", "peng", "chi", "pass"}), QStringLiteral("five answers"), true);
            show(over_view(), QStringLiteral("settlement"));
        }
        contact_sheet(shots).save(QDir::current().filePath(
            QStringLiteral("layout_table_%1.png").arg(QString::fromStdString(I18n::locale()))));
    }
    void press_action(const char* key) {
        for (Pressable* button : screen->action_buttons())
            if (button->property("action").toString() == QLatin1String(key)) button->click();
        frames.frame();
        ASSERT_NE(screen->choice_panel(), nullptr);
    }
    // The river tiles of a seat, on the screen.
    std::vector<QRectF> river_tiles(int seat, int count) const {
        const MahjongTable2D* table = screen->table();
        const QSizeF tile = table->tile_size();
        const QPointF offset = table->mapTo(screen.get(), QPoint(0, 0));
        std::vector<QRectF> rects;
        for (int i = 0; i < count; ++i)
            rects.push_back(table->discard_transform(seat, i)
                                .mapRect(QRectF(-tile.width() / 2, -tile.height() / 2, tile.width(), tile.height()))
                                .translated(offset));
        return rects;
    }

    QList<QPair<QString, QImage>> shots;
    QSize size_;
};

TEST_F(TableFit, EveryTableStateFitsInChinese) { look_everywhere(); }

TEST_F(TableFit, EveryTableStateFitsInEnglish) {
    I18n::set_locale("en");
    look_everywhere();
}

TEST_F(TableFit, FullRiversNeitherMeetNorLieUnderTheClaimPrompt) {
    for (const QSize& size : {QSize(1280, 720), QSize(1920, 1080)}) {
        open(size, claim_view(24));
        std::vector<std::vector<QRectF>> rivers;
        for (int seat = 0; seat < 4; ++seat) rivers.push_back(river_tiles(seat, 24));
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                for (const QRectF& one : rivers[size_t(a)])
                    for (const QRectF& other : rivers[size_t(b)]) {
                        const QRectF overlap = one.intersected(other);
                        ASSERT_FALSE(overlap.width() > 0.5 && overlap.height() > 0.5)
                            << size.width() << "x" << size.height() << ": rivers " << a << " and " << b << " meet";
                    }
        // The prompt's text, as drawn centred in its line.
        Caption* prompt = nullptr;
        for (Caption* caption : screen->findChildren<Caption*>())
            if (caption->isVisible() && caption->text() == screen->prompt_text()) prompt = caption;
        ASSERT_NE(prompt, nullptr);
        const int text_w = QFontMetrics(prompt->font()).horizontalAdvance(prompt->text());
        const QRect line(prompt->mapTo(screen.get(), QPoint(0, 0)), prompt->size());
        const QRectF text(line.center().x() - text_w / 2.0, line.top(), text_w, line.height());
        for (const auto& tiles : rivers)
            for (const QRectF& tile : tiles)
                ASSERT_FALSE(tile.intersects(text)) << size.width() << "x" << size.height() << ": prompt over a river";
    }
}

}  // namespace
}  // namespace jz::test
