/*
 * Reads the OpenGL driver's renderer string and sorts it into drawn on the CPU or not. probe makes
 * a context current on an offscreen surface just long enough to ask for GL_RENDERER; isSoftware
 * matches that string against known software renderer names.
 */
#include "GLRenderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QStringList>

namespace GLRenderer {

QString probe() {
    QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    QOpenGLContext own;
    QOpenGLContext *context = shared;
    // Qt's global share context is used when there is one; otherwise a private context is made,
    // and it is destroyed when probe returns.
    if (!context) {
        if (!own.create()) return {};
        context = &own;
    }
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    // glGetString needs a current context, and the surface takes the context's format so the two
    // can be made current together.
    if (!surface.isValid() || !context->makeCurrent(&surface)) return {};
    const auto *name = reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromUtf8(name) : QString();
    context->doneCurrent();
    return renderer;
}

bool isSoftware(const QString &renderer) {
    static const QStringList software = {QStringLiteral("llvmpipe"), QStringLiteral("softpipe"),
                                         QStringLiteral("swiftshader"),
                                         QStringLiteral("software rasterizer")};
    // A case-insensitive substring test: "llvmpipe (LLVM 15.0.6, 256 bits)" contains "llvmpipe"
    // and counts as software.
    for (const QString &name : software)
        if (renderer.contains(name, Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace GLRenderer
