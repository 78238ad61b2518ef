// A main window stand-in for the editor tests: it records what the editors ask of it.
#pragma once

#include "uMainLink.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class TFakeMainLink : public TMainWindowLink {
public:
    // Setting itself as the main link here and clearing it with nullptr in the destructor ties
    // that registration to this object's lifetime.
    TFakeMainLink() { SetMainLink(this); }
    ~TFakeMainLink() override { SetMainLink(nullptr); }

    // Each request is logged in Calls as "FillXRow index", so tests compare the order of requests
    // as plain strings.
    void FillLNBRow(int index) override { Calls << QStringLiteral("FillLNBRow %1").arg(index); }
    void FillSATRow(int index) override { Calls << QStringLiteral("FillSATRow %1").arg(index); }
    void FillTPRow(int index) override { Calls << QStringLiteral("FillTPRow %1").arg(index); }
    void FillChannelRow(int index) override {
        Calls << QStringLiteral("FillChannelRow %1").arg(index);
    }
    // List kinds are logged by their integer value, so expected strings use the enum's number.
    void BeginListUpdate(TListKind list) override {
        Calls << QStringLiteral("Begin %1").arg(int(list));
    }
    void EndListUpdate(TListKind list) override {
        Calls << QStringLiteral("End %1").arg(int(list));
    }
    void FocusRecord(TListKind list, int index) override {
        Calls << QStringLiteral("Focus %1 %2").arg(int(list)).arg(index);
    }
    void SetModified() override { Modified = true; }
    QWidget* MainWidget() override { return &Window; }

    // Clears the log and the modified flag between steps of a test.
    void Reset() {
        Calls.clear();
        Modified = false;
    }

    QStringList Calls;
    bool Modified = false;
    // MainWidget hands out this member, so callers get a live widget owned by the fake.
    QWidget Window;
};
