/*
 * Keeps a table from class name to factory, makes objects from it on demand, and lets them go
 * through the event loop rather than at once.
 */
#include "NativeBridges.h"

#include <QCoreApplication>

namespace jz {

void NativeBridges::add(const QString& class_name, Factory factory) {
    _classes[class_name] = std::move(factory);
}

bool NativeBridges::exists(const QString& class_name) const {
    return _classes.count(class_name) > 0;
}

QObject* NativeBridges::create(const QString& class_name) const {
    auto found = _classes.find(class_name);
    if (found == _classes.end() || !found->second) return nullptr;
    QObject* made = found->second();
    // Held by the application so that it lives until it answers.
    if (made) made->setParent(QCoreApplication::instance());
    return made;
}

void NativeBridges::release(QObject* instance) {
    // Receivers are cut first, because deletion waits for the event loop and the object could
    // still emit until then.
    QObject::disconnect(instance, nullptr, nullptr, nullptr);
    instance->deleteLater();
}

}  // namespace jz
