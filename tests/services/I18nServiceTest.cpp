/*
 * Checks how a change of the global locale reaches Qt objects. While a service exists it is the
 * registered instance, and its signal calls each connected receiver until that receiver dies.
 * Without one, connecting and switching do nothing harmful. The locale outlives each test, so the
 * first test sets it at the start and restores it at the end.
 */
#include "I18nService.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using jz::I18n;
using jz::I18nService;

class Listener : public QObject {
public:
    void refresh() { ++calls; }
    int calls = 0;
};

TEST(I18nService, ChangedReachesEachReceiverOnceAndEndsWithIt) {
    I18n::set_locale("zh_CN");
    {
        Listener absent;
        I18nService::connect_changed(&absent, &Listener::refresh);  // no service yet: nothing
        I18nService service;
        EXPECT_EQ(I18nService::instance(), &service);
        auto listener = std::make_unique<Listener>();
        I18nService::connect_changed(listener.get(), &Listener::refresh);
        // Connecting the same receiver again adds no second call: the count below rises by one per
        // switch.
        I18nService::connect_changed(listener.get(), &Listener::refresh);
        int signals_seen = 0;
        QObject::connect(&service, &I18nService::changed, [&signals_seen] { ++signals_seen; });

        // Setting the locale already in use sends no signal.
        I18n::set_locale("zh_CN");
        EXPECT_EQ(listener->calls, 0);
        I18n::set_locale("en");
        EXPECT_EQ(listener->calls, 1);
        EXPECT_EQ(signals_seen, 1);
        EXPECT_EQ(absent.calls, 0);
        EXPECT_EQ(I18n::text("麻将"), "Mahjong");

        // The connection ends with the receiver, while the lambda on the service still counts the
        // next switch.
        listener.reset();
        I18n::set_locale("zh_CN");
        EXPECT_EQ(signals_seen, 2);
    }
    EXPECT_EQ(I18nService::instance(), nullptr);
    EXPECT_EQ(I18n::instance(), nullptr);
    I18n::set_locale("en");  // no service: nobody to tell, nothing breaks
    EXPECT_EQ(I18n::text("麻将"), "麻将");
    I18n::set_locale("zh_CN");
}

TEST(I18nService, InitializeUsesTheSavedPreference) {
    I18nService service;
    I18nService::initialize("en");
    EXPECT_EQ(I18n::locale(), "en");
    I18nService::initialize("zh_CN");
    EXPECT_EQ(I18n::locale(), "zh_CN");
}

}  // namespace
