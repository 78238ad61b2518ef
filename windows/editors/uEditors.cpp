/*
 * Creates each record editor once, as a child of the main window.
 */
#include "uEditors.h"

namespace {

// An editor already found over the main window is returned instead of making a second one.
template <typename TEditor> TEditor* MakeEditor(TDocument& document, QWidget* mainWindow) {
    if (auto* editor = EditorWindow<TEditor>(mainWindow))
        return editor;
    return new TEditor(document, mainWindow);
}

} // namespace

TEditorWindows CreateEditorWindows(TDocument& document, QWidget* mainWindow) {
    TEditorWindows editors;
    editors.LNB = MakeEditor<TF_LNB>(document, mainWindow);
    editors.SAT = MakeEditor<TF_SAT>(document, mainWindow);
    editors.TP = MakeEditor<TF_TP>(document, mainWindow);
    editors.Channels = MakeEditor<TF_Channels>(document, mainWindow);
    return editors;
}
