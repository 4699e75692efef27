#pragma once

#include <QString>

// The OpenGL driver the program's windows are drawn with.
namespace GLRenderer {
// GL_RENDERER of Qt's shared OpenGL context ("llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa Intel(R)
// UHD Graphics 620 (KBL GT2)", …); empty when no context can be made current. Call once, on the
// main thread, after the application object exists.
QString probe();
// The renderer draws on the CPU: Mesa's llvmpipe and softpipe, the old swrast, Google's SwiftShader.
bool isSoftware(const QString &renderer);
} // namespace GLRenderer
