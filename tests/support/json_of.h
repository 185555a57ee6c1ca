#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <memory>

#include "models/json_text.h"

// A JSON value for a record's fromJson, read as a reply is read. It hands out
// views of itself, so it must outlive them: Model::fromJson(JsonOf(R"({...})")).
class JsonOf {
public:
    explicit JsonOf(const QByteArray& json) : m_document(JsonText::Document::read(json)) {
        if (!m_document) {
            qFatal("not JSON: %s", json.constData());
        }
    }
    explicit JsonOf(const QJsonObject& object)
        : JsonOf(QJsonDocument(object).toJson(QJsonDocument::Compact)) {}

    JsonText::Value value() const { return m_document->root(); }
    operator JsonText::Value() const { return value(); }

private:
    std::shared_ptr<const JsonText::Document> m_document;
};
