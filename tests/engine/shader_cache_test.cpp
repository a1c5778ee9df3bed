/*
 * Checks the shared store of shader sources: which programs a new cache holds, what their text
 * declares, and how additions, reloads and destruction change it. A static generation number ties
 * these together, as it must grow with each change and go on growing across the loss of the
 * instance. The programs are compared as text and never compiled here.
 */
#include "engine/assets/ShaderCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(ShaderCache, NewCacheHoldsTheDefaultProgramsWithTheRendererInterface) {
    // Drops an instance an earlier test may have changed, so the defaults are seen as first built.
    ShaderCache::destroyInstance();
    ShaderCache* cache = ShaderCache::getInstance();
    const ShaderProgramSource* textured = cache->programForKey(ShaderCache::kPositionTextureColor);
    const ShaderProgramSource* flat = cache->programForKey(ShaderCache::kPositionColor);
    ASSERT_NE(textured, nullptr);
    ASSERT_NE(flat, nullptr);
    EXPECT_THAT(
        textured->vertex,
        AllOf(HasSubstr("attribute vec4 a_position;"), HasSubstr("attribute vec4 a_color;"),
              HasSubstr("attribute vec2 a_texCoord;"), HasSubstr("uniform mat4 u_mvpMatrix;")));
    EXPECT_THAT(textured->fragment, AllOf(HasSubstr("uniform sampler2D u_texture;"),
                                          HasSubstr("v_color * texture2D(u_texture")));
    EXPECT_THAT(flat->vertex,
                AllOf(HasSubstr("attribute vec4 a_position;"), HasSubstr("attribute vec4 a_color;"),
                      Not(HasSubstr("a_texCoord"))));
    EXPECT_THAT(flat->fragment, Not(HasSubstr("sampler2D")));
    EXPECT_EQ(cache->programForKey("nonesuch"), nullptr);
}

TEST(ShaderCache, GenerationMovesOnWithEveryChangeAndPurgeForgetsAddedPrograms) {
    ShaderCache* cache = ShaderCache::getInstance();
    auto g = ShaderCache::generation();
    // Compares with the number last seen and then moves that mark, so each call answers for just
    // the step before it.
    auto movedOn = [&] {
        const auto now = ShaderCache::generation();
        const bool moved = now > g;
        g = now;
        return moved;
    };

    cache->addProgram("Glow", "void main(){}", "void main(){}");
    EXPECT_TRUE(movedOn());
    cache->addProgram(ShaderCache::kPositionColor, "replaced", "replaced");
    EXPECT_TRUE(movedOn());
    cache->reloadDefaultShaders();
    EXPECT_TRUE(movedOn());
    EXPECT_NE(cache->programForKey(ShaderCache::kPositionColor)->vertex, "replaced");
    EXPECT_NE(cache->programForKey("Glow"), nullptr) << "a reload keeps other programs";

    ShaderCache::destroyInstance();
    EXPECT_TRUE(movedOn());
    // The old pointer died with the instance, so it is fetched again before use.
    cache = ShaderCache::getInstance();
    EXPECT_EQ(cache->programForKey("Glow"), nullptr);
    EXPECT_NE(cache->programForKey(ShaderCache::kPositionTextureColor), nullptr);
    // Two means the defaults alone: neither Glow nor the replaced program came back.
    EXPECT_EQ(cache->programCount(), 2u);
}

}  // namespace
}  // namespace engine
