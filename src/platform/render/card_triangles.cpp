#include "platform/render/card_triangles.h"

#include <cmath>
#include <utility>

namespace engine::render {

std::vector<std::uint32_t> trianglesOf(std::span<const Vec2> outline, Vec2 scale) {
    const std::size_t n = outline.size();
    std::vector<std::uint32_t> triangles;
    if (n < 3) return triangles;
    const auto length = [&](std::size_t a, std::size_t b) {
        const Vec2 d = outline[a] - outline[b];
        return std::hypot(d.x * scale.x, d.y * scale.y);
    };
    // The least length of the cuts within the outline's corners from i to j, and the corner that the triangle on
    // the side from i to j has as its third, for each pair.
    std::vector<float> least(n * n, 0);
    std::vector<std::uint32_t> third(n * n, 0);
    for (std::size_t span = 2; span < n; ++span)
        for (std::size_t i = 0; i + span < n; ++i) {
            const std::size_t j = i + span;
            least[i * n + j] = INFINITY;
            for (std::size_t k = i + 1; k < j; ++k) {
                const float cuts = least[i * n + k] + least[k * n + j] + (k > i + 1 ? length(i, k) : 0) +
                                   (j > k + 1 ? length(k, j) : 0);
                if (cuts < least[i * n + j]) {
                    least[i * n + j] = cuts;
                    third[i * n + j] = static_cast<std::uint32_t>(k);
                }
            }
        }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sides{{0, static_cast<std::uint32_t>(n - 1)}};
    while (!sides.empty()) {
        const auto [i, j] = sides.back();
        sides.pop_back();
        if (j < i + 2) continue;
        const std::uint32_t k = third[i * n + j];
        triangles.insert(triangles.end(), {i, k, j});
        sides.insert(sides.end(), {{i, k}, {k, j}});
    }
    return triangles;
}

}  // namespace engine::render
