#include "uAccessKeys.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <map>
#include <vector>

namespace {

// The letters and digits of a caption, in upper case, each once, in the order they come.
QString Candidates(const QString& caption) {
    QString keys;
    for (QChar c : caption)
        if (c.isLetterOrNumber() && !keys.contains(c.toUpper()))
            keys.append(c.toUpper());
    return keys;
}

// Gives caption `c` a key: the first free one of its own, else one that a caption
// before it hands over for another of its own (a search for an augmenting path, as in a
// matching), so that captions keep their first free letter wherever they can.
bool FindKey(int c, const std::vector<QString>& candidates, std::map<QChar, int>& owner,
             std::vector<QChar>& keys, QString& visited) {
    for (QChar key : candidates[size_t(c)]) {
        if (!owner.count(key) && !visited.contains(key)) {
            owner[key] = c;
            keys[size_t(c)] = key;
            return true;
        }
    }
    for (QChar key : candidates[size_t(c)]) {
        if (visited.contains(key))
            continue;
        visited.append(key);
        const int holder = owner.at(key);
        const QChar before = keys[size_t(holder)];
        owner.erase(key);
        if (FindKey(holder, candidates, owner, keys, visited)) {
            owner[key] = c;
            keys[size_t(c)] = key;
            return true;
        }
        owner[key] = holder; // the holder keeps its key
        keys[size_t(holder)] = before;
    }
    return false;
}

} // namespace

QStringList WithAccessKeys(const QStringList& captions) {
    std::vector<QString> candidates;
    for (const QString& caption : captions)
        candidates.push_back(Candidates(caption));
    std::map<QChar, int> owner;
    std::vector<QChar> keys(size_t(captions.size()));
    for (int c = 0; c < int(captions.size()); ++c) {
        QString visited;
        FindKey(c, candidates, owner, keys, visited);
    }
    QStringList texts;
    for (int c = 0; c < int(captions.size()); ++c) {
        QString text = captions[c];
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QChar key = keys[size_t(c)];
        for (qsizetype i = 0; !key.isNull() && i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&')) { // a doubled '&' of the caption
                ++i;
                continue;
            }
            if (text[i].toUpper() == key) {
                text.insert(i, QLatin1Char('&'));
                break;
            }
        }
        texts << text;
    }
    return texts;
}

QString WithoutAccessKey(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i; // the mark goes; of "&&" one '&' stays
        plain.append(text[i]);
    }
    return plain;
}

void DrawFocusFrame(QPainter& painter, const QRect& rect, const QWidget*) {
    // As the style frames a focused text field: an outline in the platform's highlight
    // colour, a little darker, with a lighter line inside; whatever the widget's own
    // palette (the lists' orange highlight) says.
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    QColor inner = highlight;
    inner.setAlpha(110);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(highlight.darker(125), 1));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(inner, 1));
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
    painter.restore();
}
