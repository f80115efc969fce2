#pragma once
// Makes Quick 3D objects of a named QML type ("Node", "Model", "PrincipledMaterial", …) from
// C++ through QML components, the public way to create them; one component per type, kept.
#include <QHash>
#include <QString>

class QObject;
class QQmlComponent;
class QQmlEngine;
class QQuick3DObject;

namespace jz {

class Quick3DFactory {
public:
    explicit Quick3DFactory(QQmlEngine* engine) : _engine(engine) {}
    ~Quick3DFactory();
    Quick3DFactory(const Quick3DFactory&) = delete;
    Quick3DFactory& operator=(const Quick3DFactory&) = delete;

    // A new object owned by the caller (C++ ownership), or null when the type is unknown.
    QQuick3DObject* make(const char* type, QQuick3DObject* parent = nullptr);
    QQmlEngine* engine() const { return _engine; }
    // Sets an enumerated property by its key ("Color", "MSAA"), so no number of Qt's is assumed.
    static void set_enum(QObject* object, const char* property, const char* key);

private:
    QQmlEngine* _engine;
    QHash<QString, QQmlComponent*> _components;
};

}  // namespace jz
