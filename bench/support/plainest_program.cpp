/*
 * Compiles two small shaders, links them and leaves the program current for the raw draws that
 * follow. Each call builds a new program.
 */
#include "bench/support/plainest_program.h"

#include <GLES3/gl3.h>

namespace cinder {

void UsePlainestProgram() {
    const GLuint program = glCreateProgram();
    const auto attach = [&](GLenum stage, const char* source) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    };
    // The version directive must open the source, so nothing may come before it in the literal.
    attach(GL_VERTEX_SHADER, R"(#version 300 es
        layout(location = 0) in vec2 position; layout(location = 1) in vec4 color; layout(location = 2) in vec2 uv;
        out vec4 vColor; out vec2 vUv;
        void main() { gl_Position = vec4(position, 0, 1); vColor = color; vUv = uv; })");
    // The sampler is never set, so it keeps its initial value of 0 and reads texture unit 0.
    attach(GL_FRAGMENT_SHADER, R"(#version 300 es
        precision highp float;
        uniform sampler2D picture; in vec4 vColor; in vec2 vUv; out vec4 color;
        void main() { color = texture(picture, vUv) * vColor; })");
    glLinkProgram(program);
    glUseProgram(program);
}

}  // namespace cinder
