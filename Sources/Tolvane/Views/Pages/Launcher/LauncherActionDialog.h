#pragma once

#include "Services/LauncherAction.h"

#include <QDialog>
#include <optional>

class LauncherCatalog;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TextLabel;

// The small dialog behind "+ 新建动作" and the drawer's "编辑": title, description, kind, category,
// the address, command or application the kind needs, and the steps (one a line). Saving hands the
// action to the catalog, which writes the user's actions file; a refusal (an unusable entry, a file
// Tolvane does not fully understand) stays in the dialog, which stays open. Editing keeps what the
// dialog does not show (badge, tags, the notes and commands of steps whose title stays).
class LauncherActionDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Category { byKind, combo, sop };

    // `editing`: the user's action to change; none for a new one.
    LauncherActionDialog(LauncherCatalog &catalog, std::optional<LauncherAction> editing,
                         QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *summaryField() const { return m_summary; }
    QComboBox *kindBox() const { return m_kind; }
    QComboBox *categoryBox() const { return m_category; }
    QLineEdit *targetField() const { return m_target; }
    QPlainTextEdit *stepsField() const { return m_steps; }
    QPushButton *saveButton() const { return m_save; }
    QString errorText() const;
    // The action the fields describe now.
    LauncherAction action() const;

  public Q_SLOTS:
    // Saves through the catalog; closes when it was written.
    void submit();

  private:
    void followKind();
    LauncherProtocol kind() const;

    LauncherCatalog &m_catalog;
    std::optional<LauncherAction> m_editing;
    QString m_newID;
    QLineEdit *m_name;
    QLineEdit *m_summary;
    QComboBox *m_kind;
    QComboBox *m_category;
    QLabel *m_targetLabel;
    QLineEdit *m_target;
    QPlainTextEdit *m_steps;
    TextLabel *m_error;
    QPushButton *m_save;
};
