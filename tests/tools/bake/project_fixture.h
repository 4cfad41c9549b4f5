/*
 * Gives each test a temporary project of its own, whose sources a pipeline bakes into packs in
 * memory.
 */
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/assets/pack/pack.h"
#include "tests/support/common/temporary_folder.h"
#include "tools/bake/pipeline.h"
#include "tools/bake/source.h"

namespace cinder::bake {

/// An empty project to write sources into and bake.
class ProjectFixture : public testing::Test {
protected:
    void Write(std::string_view path, std::string_view bytes) const { ReplaceFile(folder.Path() / path, bytes); }

    Pack Bake(const std::string& name = "main") const { return Pack::FromBytes(pipeline.BuildPacks().at(name)); }

    /// What baking complains of.
    std::string Faults() const try {
        Bake();
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }

    TemporaryFolder folder;
    // Members are built in the order of their declaration, and the pipeline takes the folder's
    // path, so the folder must stay above it.
    Pipeline pipeline{folder.Path(), Cache(folder.Path() / "cache")};
};

}  // namespace cinder::bake
