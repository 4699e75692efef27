# Precompiled headers: most of a unit's compile time here is parsing Qt's headers, the same few
# dozen in nearly every file. The library and the test support library each precompile them once;
# every test program reuses the support library's. Only C++ units take them (the Wayland protocol
# code is C). A file whose flags differ (QT_NO_KEYWORDS) opts out with SKIP_PRECOMPILE_HEADERS.
# The headers must still be included where they are used: the layer check reads the #include lines.
set(TOLVANE_PRECOMPILED_QT_HEADERS
    <algorithm> <functional> <memory> <optional> <cmath>
    <QObject> <QString> <QStringList> <QList> <QHash> <QSet> <QVariant> <QPointer> <QByteArray>
    <QTimer> <QElapsedTimer> <QDeadlineTimer> <QDateTime> <QMutex> <QThreadPool> <QEvent>
    <QCoreApplication> <QDir> <QFile> <QFileInfo> <QStandardPaths> <QUrl>
    <QJsonArray> <QJsonDocument> <QJsonObject> <QProcess> <QVariantAnimation>
    <QGuiApplication> <QWindow> <QColor> <QPainter> <QPainterPath> <QFontMetricsF> <QRectF>
    <QLinearGradient> <QMouseEvent> <QPixmap> <QImage> <QIcon>
    <QWidget> <QApplication> <QAbstractButton> <QLabel> <QLineEdit> <QVBoxLayout> <QHBoxLayout>)

function(tolvane_precompile_qt_headers target)
  set(headers)
  foreach(header ${TOLVANE_PRECOMPILED_QT_HEADERS} ${ARGN})
    string(REPLACE ">" "$<ANGLE-R>" header "${header}") # a bare '>' would end the expression
    list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
