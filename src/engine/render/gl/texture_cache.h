#pragma once

#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_name.h"
#include "engine/render/resources/texture.h"

namespace cinder::gl {

/// The device's copies of textures: made on first use, refreshed where pixels changed, freed after the original.
class TextureCache {
public:
    TextureCache();

    void Bind(int unit, const Texture& texture, TextureFilter filter);
    /// Whether the device has a whole copy of the texture already, which binding it need not make or finish.
    bool Holds(const Texture& texture) const;
    /// Sends at most `most` rows of what the device lacks of the texture, making its copy first; how many it sent, none
    /// once it holds all of it. May bind the texture to the active unit.
    int SendRows(const Texture& texture, int most);
    /// Changes whenever the device's copy of the texture changes, its changed rows sent first: a new texture at the
    /// same address has another. May bind the texture to the active unit.
    uint64_t RevisionOf(const Texture& texture);
    /// As `RevisionOf`, but kept while the texture only gained pixels that nothing had drawn from
    /// (`Texture::AddPixels`), so that what was drawn from it before would come out the same.
    uint64_t DrawnRevisionOf(const Texture& texture);
    /// The framebuffer, with a depth and stencil unless it is only copied into, that draws into a target texture.
    GLuint FramebufferOf(const Texture& target);
    /// Also lets the pages sent whole since the last call keep only their stored form: freeing their pixels while a
    /// frame is drawn would keep it from the screen for longer.
    void ReleaseUnused();

private:
    struct Copy {
        std::weak_ptr<const Texture> original;
        TextureName texture;
        RenderbufferName stencil;
        FramebufferName framebuffer;
        /// The rows from the bottom that the device holds, but for `owed`; the others are transparent and not yet sent.
        int sentRows = 0;
        /// Rows of the texture's pixels still to send: its changes, or all of it for a new copy of a picture.
        Texture::RowRange owed;
        /// Whether the transparent rows above `sentRows` are still to send once `owed` is, for a copy made whole.
        bool blankOwed = false;
        /// Whether the texture may keep only its stored form once all of it is sent.
        bool releaseWhenSent = false;
        uint64_t revision = 0;
        /// The revision of the latest change to what may have been drawn from the copy, and the texture's count of
        /// such changes that it holds.
        uint64_t drawnRevision = 0;
        uint64_t overwrites = 0;
    };

    /// May bind the texture to the active unit.
    Copy& CopyOf(const Texture& texture);
    /// With the changed rows sent. Binds the texture to the active unit, unless it is a target.
    Copy& RefreshedCopyOf(const Texture& texture);
    /// Sends the changed rows, and of the rows not yet sent those that they leave between or lie just beyond, then
    /// those owed: at most `most` rows of them, the lowest first. How many it sent.
    int Refresh(Copy& copy, const Texture& texture, int most = std::numeric_limits<int>::max());
    void Upload(const Texture& texture, Texture::RowRange rows);
    /// Rows that are known to be transparent.
    static void UploadBlank(const Texture& texture, Texture::RowRange rows);
    static void AttachFramebuffer(Copy& copy, Vec2i size, bool depthAndStencil);

    std::unordered_map<const Texture*, Copy> _copies;
    /// By filter and wrap.
    SamplerName _samplers[2][2];
    std::vector<Color32> _premultiplied;
    std::vector<std::weak_ptr<const Texture>> _sentWhole;
    uint64_t _lastRevision = 0;
};

}  // namespace cinder::gl
