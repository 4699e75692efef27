#pragma once

#include <QPointer>
#include <QWidget>

class GitProjectCatalog;
class PaintedButton;
class QFileDialog;
class QVBoxLayout;
class TextLabel;

// The settings page's "项目目录" card: the folders whose subfolders are the projects, each with the
// tag its projects carry and a button to remove it, a folder missing on disk marked "缺失", and
// "添加目录…" opening the desktop's folder chooser. A change goes to the project catalog at once,
// which rescans and re-watches (and the dashboard stores it).
class ProjectRootsCard : public QWidget {
    Q_OBJECT
  public:
    explicit ProjectRootsCard(GitProjectCatalog &catalog, QWidget *parent = nullptr);

    struct Row {
        QString path;
        QString tag;
        bool missing = false;
    };
    // The rows as shown, in order.
    QList<Row> rows() const { return m_rows; }
    PaintedButton *addButton() const { return m_add; }
    // The remove button of the row of `path`.
    PaintedButton *removeButton(const QString &path) const;
    // The folder chooser while it is open.
    QFileDialog *chooser() const;
    void addRoot(const QString &path);
    void removeRoot(const QString &path);

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void rebuild();
    void openChooser();

    GitProjectCatalog &m_catalog;
    QVBoxLayout *m_list;
    PaintedButton *m_add;
    QList<Row> m_rows;
    QList<QWidget *> m_rowWidgets;
    QPointer<QFileDialog> m_chooser;
};
