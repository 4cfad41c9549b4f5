/*
 * Wraps the integer names that OpenGL hands out in a type that can be moved but not copied, so
 * that an object is deleted when its last owner is destroyed or assigned over. The deleting
 * function is a template argument, which makes buffers and textures distinct types while the
 * wrapper stores only the name.
 */
#pragma once

#include <utility>

#include <GLES3/gl3.h>

namespace cinder::gl {

/// Owns one OpenGL object. The context must be current when it goes.
template <void (*Delete)(GLuint)>
class Name {
public:
    Name() = default;
    explicit Name(GLuint name) : _name(name) {}
    Name(Name&& other) noexcept : _name(std::exchange(other._name, 0)) {}
    // The swap leaves the old name in the argument, whose destructor deletes it: assigning `{}`
    // frees the object.
    Name& operator=(Name other) noexcept {
        std::swap(_name, other._name);
        return *this;
    }
    ~Name() {
        if (_name != 0) Delete(_name);
    }

    /// From one of the `glGen...` functions.
    static Name Generate(void (*generate)(GLsizei, GLuint*)) {
        GLuint name = 0;
        generate(1, &name);
        return Name(name);
    }

    GLuint Get() const { return _name; }
    explicit operator bool() const { return _name != 0; }

private:
    GLuint _name = 0;
};

template <void (*DeleteMany)(GLsizei, const GLuint*)>
void DeleteOne(GLuint name) {
    DeleteMany(1, &name);
}

using BufferName = Name<DeleteOne<glDeleteBuffers>>;
using FramebufferName = Name<DeleteOne<glDeleteFramebuffers>>;
using ProgramName = Name<glDeleteProgram>;
using RenderbufferName = Name<DeleteOne<glDeleteRenderbuffers>>;
using SamplerName = Name<DeleteOne<glDeleteSamplers>>;
using ShaderName = Name<glDeleteShader>;
using TextureName = Name<DeleteOne<glDeleteTextures>>;
using VertexArrayName = Name<DeleteOne<glDeleteVertexArrays>>;

}  // namespace cinder::gl
