#include "engine/render/gl/texture_cache.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>

namespace cinder::gl {
namespace {

/// Bounds the scratch memory for premultiplying.
constexpr int kRowsPerUpload = 64;
/// Filtering reaches a texel past the changes, and a glyph's margin lies beyond them: these rows cover both.
constexpr int kBlankRowsBeyondChanges = 4;

SamplerName MakeSampler(GLint filter, GLint wrap) {
    auto sampler = SamplerName::Generate(glGenSamplers);
    glSamplerParameteri(sampler.Get(), GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler.Get(), GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler.Get(), GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler.Get(), GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

/// The same for every pixel, opaque ones too, and in sixteen bits, so that the compiler can do many at once.
Color32 Premultiplied(Color32 pixel) {
    const auto scale = [alpha = pixel.a](uint8_t channel) {
        // (channel * alpha + 127) / 255, exactly for every channel and alpha.
        const auto rounded = static_cast<uint16_t>(channel * alpha + 127);
        return static_cast<uint8_t>((rounded + 1 + (rounded >> 8)) >> 8);
    };
    return {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

/// Opaque pixels are the same premultiplied. Looks at every pixel, which is quicker than stopping at the first.
bool AreOpaque(std::span<const Color32> pixels) {
    uint32_t all = ~uint32_t{0};
    for (const Color32 pixel : pixels) all &= std::bit_cast<uint32_t>(pixel);
    return std::bit_cast<Color32>(all).a == 255;
}

}  // namespace

TextureCache::TextureCache()
    : _samplers{{MakeSampler(GL_NEAREST, GL_CLAMP_TO_EDGE), MakeSampler(GL_NEAREST, GL_REPEAT)},
                {MakeSampler(GL_LINEAR, GL_CLAMP_TO_EDGE), MakeSampler(GL_LINEAR, GL_REPEAT)}} {}

void TextureCache::Bind(int unit, const Texture& texture, TextureFilter filter) {
    glActiveTexture(GL_TEXTURE0 + unit);
    Copy& copy = CopyOf(texture);
    glBindTexture(GL_TEXTURE_2D, copy.texture.Get());
    glBindSampler(unit, _samplers[static_cast<int>(filter)][static_cast<int>(texture.Wrap())].Get());
    Refresh(copy, texture);
}

bool TextureCache::Holds(const Texture& texture) const {
    const auto found = _copies.find(&texture);
    if (found == _copies.end() || found->second.original.expired()) return false;
    const Copy& copy = found->second;
    return copy.owed.first >= copy.owed.end && !copy.blankOwed;
}

int TextureCache::SendRows(const Texture& texture, int most) {
    if (texture.IsTarget()) return 0;
    Copy& copy = CopyOf(texture);
    glBindTexture(GL_TEXTURE_2D, copy.texture.Get());
    return Refresh(copy, texture, most);
}

uint64_t TextureCache::RevisionOf(const Texture& texture) {
    return RefreshedCopyOf(texture).revision;
}

uint64_t TextureCache::DrawnRevisionOf(const Texture& texture) {
    return RefreshedCopyOf(texture).drawnRevision;
}

GLuint TextureCache::FramebufferOf(const Texture& target) {
    return CopyOf(target).framebuffer.Get();
}

void TextureCache::ReleaseUnused() {
    std::erase_if(_copies, [](const auto& entry) { return entry.second.original.expired(); });
    for (const auto& sent : std::exchange(_sentWhole, {})) {
        if (const auto texture = sent.lock()) texture->ReleasePixels();
    }
}

TextureCache::Copy& TextureCache::RefreshedCopyOf(const Texture& texture) {
    Copy& copy = CopyOf(texture);
    if (!texture.IsTarget()) {
        glBindTexture(GL_TEXTURE_2D, copy.texture.Get());
        Refresh(copy, texture);
    }
    return copy;
}

TextureCache::Copy& TextureCache::CopyOf(const Texture& texture) {
    Copy& copy = _copies[&texture];
    if (!copy.original.expired()) return copy;

    // New, or left by a texture that had the same address.
    copy = {};
    copy.original = texture.weak_from_this();
    copy.revision = ++_lastRevision;
    copy.drawnRevision = copy.revision;
    copy.overwrites = texture.Overwrites();
    copy.texture = TextureName::Generate(glGenTextures);
    glBindTexture(GL_TEXTURE_2D, copy.texture.Get());
    const bool twoChannels = texture.IsTarget() && texture.Options().twoChannels;
    glTexStorage2D(GL_TEXTURE_2D, 1, twoChannels ? GL_RG8 : GL_RGBA8, texture.Width(), texture.Height());
    if (texture.IsTarget()) {
        AttachFramebuffer(copy, texture.Size(), !texture.Options().copiedIntoOnly);
    } else if (texture.IsBlankOutsideChanges()) {
        // Its changes go first. Sent at all, the rest of a fresh glyph page would cost most of its first frame.
        copy.owed = texture.TakeChangedRows();
        copy.blankOwed = !texture.Options().drawnOnlyWhereSet;
    } else {
        texture.TakeChangedRows();
        copy.owed = {0, texture.Height()};
        copy.sentRows = texture.Height();
        copy.releaseWhenSent = true;
    }
    // Whoever asked for the copy sends what it owes.
    return copy;
}

int TextureCache::Refresh(Copy& copy, const Texture& texture, int most) {
    if (const Texture::RowRange changed = texture.TakeChangedRows(); changed.first < changed.end) {
        copy.revision = ++_lastRevision;
        if (texture.Overwrites() != copy.overwrites) {
            copy.drawnRevision = copy.revision;
            copy.overwrites = texture.Overwrites();
        }
        copy.owed = copy.owed.first < copy.owed.end ? Texture::RowRange{std::min(copy.owed.first, changed.first),
                                                                        std::max(copy.owed.end, changed.end)}
                                                    : changed;
    }
    int sent = 0;
    if (copy.owed.first < copy.owed.end) {
        const Texture::RowRange part{copy.owed.first,
                                     copy.owed.first + std::min(most, copy.owed.end - copy.owed.first)};
        // Rows not yet sent have not changed since the texture was made, so they are still transparent.
        UploadBlank(texture, {copy.sentRows, part.first});
        Upload(texture, part);
        const int held = std::max(copy.sentRows, part.end);
        copy.sentRows = std::min(std::max(held, part.end + kBlankRowsBeyondChanges), texture.Height());
        UploadBlank(texture, {held, copy.sentRows});
        copy.owed.first = part.end;
        sent = part.end - part.first;
    }
    if (copy.owed.first >= copy.owed.end && copy.blankOwed && sent < most) {
        const int end = copy.sentRows + std::min(most - sent, texture.Height() - copy.sentRows);
        UploadBlank(texture, {copy.sentRows, end});
        sent += end - copy.sentRows;
        copy.sentRows = end;
        copy.blankOwed = end < texture.Height();
    }
    if (copy.releaseWhenSent && copy.owed.first >= copy.owed.end) {
        _sentWhole.push_back(texture.weak_from_this());
        copy.releaseWhenSent = false;
    }
    return sent;
}

void TextureCache::Upload(const Texture& texture, Texture::RowRange rows) {
    const auto width = static_cast<size_t>(texture.Width());
    for (int row = rows.first; row < rows.end; row += kRowsPerUpload) {
        const int count = std::min(kRowsPerUpload, rows.end - row);
        auto pixels = texture.Pixels().subspan(row * width, count * width);
        if (!texture.Options().holdsData && !AreOpaque(pixels)) {
            _premultiplied.resize(pixels.size());
            std::ranges::transform(pixels, _premultiplied.begin(), Premultiplied);
            pixels = _premultiplied;
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, texture.Width(), count, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
}

void TextureCache::UploadBlank(const Texture& texture, Texture::RowRange rows) {
    if (rows.first >= rows.end) return;
    // Transparent pixels are the same premultiplied, so they go as they are.
    const auto pixels = texture.Pixels().subspan(static_cast<size_t>(rows.first) * texture.Width());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, texture.Width(), rows.end - rows.first, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
}

void TextureCache::AttachFramebuffer(Copy& copy, Vec2i size, bool depthAndStencil) {
    // A target may first be met as a picture, in the middle of drawing into another one.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const bool wasClipping = glIsEnabled(GL_SCISSOR_TEST);

    copy.framebuffer = FramebufferName::Generate(glGenFramebuffers);
    glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.texture.Get(), 0);
    // The software renderer fills the memory of a depth and stencil as it makes it: a page of 2048 by 2048 pixels
    // that is only copied into would hold 16 MB more for nothing.
    if (depthAndStencil) {
        copy.stencil = RenderbufferName::Generate(glGenRenderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, copy.stencil.Get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, copy.stencil.Get());
    }

    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    if (wasClipping) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

}  // namespace cinder::gl
