/*
 * Relays locale switches of I18n as the Qt signal changed and keeps the newest service reachable
 * through instance.
 */
#include "I18nService.h"

#include <QLocale>

namespace jz {

namespace {
I18nService* g_service = nullptr;
}

I18nService::I18nService(QObject* parent) : QObject(parent) {
    g_service = this;
    I18n::connect_changed(this, [this] { emit changed(); });
}

I18nService::~I18nService() {
    I18n::disconnect_changed(this);
    // A newer service may have taken the pointer; it must then stay.
    if (g_service == this) g_service = nullptr;
}

I18nService* I18nService::instance() { return g_service; }

void I18nService::initialize(const std::string& preference) {
    I18n::initialize(preference, QLocale::system().name().toStdString());
}

}  // namespace jz
