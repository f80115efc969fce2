/*
 * Creates Quick 3D objects by compiling a one-line QML document per type name and instantiating it
 * on demand. Components are cached by name and deleted with the factory, while the objects made
 * belong to their callers.
 */
#include "island/quick3d/Quick3DFactory.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuick3DObject>

namespace jz {

Quick3DFactory::~Quick3DFactory() { qDeleteAll(_components); }

void Quick3DFactory::set_enum(QObject* object, const char* property, const char* key) {
    if (!object->setProperty(property, QString::fromLatin1(key)))
        qWarning("%s.%s: no key %s", object->metaObject()->className(), property, key);
}

QQuick3DObject* Quick3DFactory::make(const char* type, QQuick3DObject* parent) {
    // A component that failed to compile stays cached too, so an unknown type warns once and
    // afterwards just gives null.
    QQmlComponent*& c = _components[QString::fromLatin1(type)];
    if (!c) {
        c = new QQmlComponent(_engine);
        c->setData(QByteArray("import QtQuick3D\n") + type + " {}\n", QUrl());
        if (c->isError()) qWarning("Quick 3D type %s: %s", type, qPrintable(c->errorString()));
    }
    QObject* made = c->isReady() ? c->create() : nullptr;
    auto* object = qobject_cast<QQuick3DObject*>(made);
    if (!object) {
        delete made;
        return nullptr;
    }
    // Without this the QML engine's garbage collector could delete the object while C++ still
    // points to it. The parent set next is the scene parent.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    if (parent) object->setParentItem(parent);
    return object;
}

}  // namespace jz
