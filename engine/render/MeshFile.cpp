/*
 * Turns OBJ text into a MeshData, one line at a time. Load reads a whole file and hands it to
 * Parse, which splits each line into words and feeds positions, normals and faces to a Builder.
 * Faces look up the lists as filled so far, so a face can only name positions and normals from
 * earlier lines. The helpers report bad input by throwing ParseError, which Parse catches and
 * turns into a Result with an empty mesh and a labelled reason.
 */
#include "engine/render/MeshFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <map>
#include <utility>
#include <vector>

namespace uf {

namespace {

// Thrown without a place: the helpers know only the word at fault, and Parse adds the label and
// line number.
struct ParseError {
    std::string reason;
};

// The words are views into the line, so they last only as long as the text given to Parse. A
// carriage return counts as a blank, which lets files with CRLF line ends read the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

float Number(std::string_view word) {
    float value = 0;
    // from_chars stops at the first character it cannot use, so the end must be checked too:
    // "1.5x" would otherwise pass as 1.5.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw ParseError{"\"" + std::string(word) + "\" is not a number"};
    // Far beyond any model, and small enough that normals and bounds computed from it stay finite.
    if (std::fabs(value) > MeshFile::kMaxCoordinate)
        throw ParseError{"\"" + std::string(word) + "\" is beyond the largest coordinate, 1e9"};
    return value;
}

glm::vec3 Vector(const std::vector<std::string_view>& words) {
    // Four words are the keyword and its three numbers, so a line with an extra fourth number is
    // refused as well.
    if (words.size() != 4) throw ParseError{"\"" + std::string(words[0]) + "\" needs exactly 3 numbers"};
    return {Number(words[1]), Number(words[2]), Number(words[3])};
}

// A 1-based or negative (from the end) index into a list of `count` entries, as 0-based.
std::size_t Index(std::string_view word, std::size_t count, const char* what) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value == 0)
        throw ParseError{"\"" + std::string(word) + "\" is not a " + what + " index"};
    // With 8 entries, 1 becomes 0, -1 becomes 7 and -8 becomes 0, while 9 and -9 fall outside and
    // are refused below. Zero was refused above, since neither way of counting has it.
    const long long resolved = value > 0 ? value - 1 : static_cast<long long>(count) + value;
    if (resolved < 0 || resolved >= static_cast<long long>(count))
        throw ParseError{std::string(what) + " " + std::string(word) + " does not exist (there are " +
                         std::to_string(count) + ")"};
    return static_cast<std::size_t>(resolved);
}

// Collects positions and normals as the file lists them, and makes mesh vertices only when a face
// uses them.
class Builder {
public:
    void Position(const glm::vec3& p) { positions_.push_back(p); }
    void Normal(const glm::vec3& n) {
        // Normalizing so short a vector would divide by almost nothing and put unusable values
        // into the mesh.
        if (glm::length(n) < 1e-12f) throw ParseError{"a normal of length zero"};
        normals_.push_back(glm::normalize(n));
    }

    void Face(const std::vector<std::string_view>& words) {
        if (words.size() < 4) throw ParseError{"a face needs at least 3 corners"};
        std::vector<std::pair<std::size_t, std::ptrdiff_t>> corners;  // position, normal (-1: none)
        for (std::size_t i = 1; i < words.size(); ++i) corners.push_back(Corner(words[i]));
        // Worked out even if each corner brings its own normal; only corners without one use it.
        const glm::vec3 flat = FaceNormal(corners);
        std::vector<std::uint32_t> ids;
        for (const auto& [p, n] : corners)
            ids.push_back(n >= 0 ? Shared(p, static_cast<std::size_t>(n)) : Own(p, flat));
        // A fan around the first corner: five corners give (0,1,2), (0,2,3) and (0,3,4), keeping
        // the polygon's winding.
        for (std::size_t i = 1; i + 1 < ids.size(); ++i)
            mesh_.indices.insert(mesh_.indices.end(), {ids[0], ids[i], ids[i + 1]});
    }

    bool HasFaces() const { return !mesh_.indices.empty(); }
    // Moves the mesh out, so it is called once, after the last face.
    MeshData Finish() {
        mesh_.ComputeBounds();
        return std::move(mesh_);
    }

private:
    // "7" and "7/2" give position 7 without a normal, "7//3" and "7/2/3" add normal 3, and a
    // trailing slash as in "7/2/" counts as no normal. The middle part is skipped unread.
    std::pair<std::size_t, std::ptrdiff_t> Corner(std::string_view word) {
        const std::size_t slash = word.find('/');
        const std::size_t p = Index(word.substr(0, slash), positions_.size(), "position");
        if (slash == std::string_view::npos) return {p, -1};
        const std::size_t second = word.find('/', slash + 1);
        if (second == std::string_view::npos || second + 1 == word.size()) return {p, -1};
        return {p, static_cast<std::ptrdiff_t>(Index(word.substr(second + 1), normals_.size(), "normal"))};
    }

    glm::vec3 FaceNormal(const std::vector<std::pair<std::size_t, std::ptrdiff_t>>& corners) const {
        glm::vec3 sum(0.0f);  // Newell's method: sound for any flat polygon, convex or not
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const glm::vec3 a = positions_[corners[i].first], b = positions_[corners[(i + 1) % corners.size()].first];
            // For (0,0,0), (1,0,0), (0,1,0) only the second edge adds anything, 1 in z, so the
            // normal is +z: the side from which the corners run counter-clockwise.
            sum += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        }
        // Corners that enclose no area have no direction to normalize, so they get straight up
        // instead.
        return glm::length(sum) > 1e-12f ? glm::normalize(sum) : glm::vec3(0, 1, 0);
    }

    std::uint32_t Add(const glm::vec3& position, const glm::vec3& normal) {
        // The limit counts vertices made for faces, not "v" lines: a position used with several
        // normals, or by several flat faces, counts several times.
        if (mesh_.vertices.size() >= MeshFile::kMaxVertices)
            throw ParseError{"more than " + std::to_string(MeshFile::kMaxVertices) + " vertices"};
        mesh_.vertices.push_back({position, normal});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }
    std::uint32_t Own(std::size_t p, const glm::vec3& normal) { return Add(positions_[p], normal); }
    // Corners naming the same position and normal reuse one vertex. Own adds a new one each time,
    // because a flat normal belongs to a single face.
    std::uint32_t Shared(std::size_t p, std::size_t n) {
        const auto key = std::make_pair(p, n);
        if (auto it = shared_.find(key); it != shared_.end()) return it->second;
        return shared_[key] = Add(positions_[p], normals_[n]);
    }

    std::vector<glm::vec3> positions_, normals_;
    std::map<std::pair<std::size_t, std::size_t>, std::uint32_t> shared_;
    MeshData mesh_;
};

bool Ignored(std::string_view keyword) {
    for (std::string_view k : {"vt", "o", "g", "s", "usemtl", "mtllib", "l"})
        if (keyword == k) return true;
    return false;
}

}  // namespace

MeshFile::Result MeshFile::Parse(std::string_view text, const std::string& label) {
    Builder builder;
    std::size_t lineNumber = 0, pos = 0;
    try {
        while (pos <= text.size()) {
            // The last line may lack a newline; find then gives npos, and min cuts it to the end
            // of the text. Moving pos past that end is what stops the loop.
            const std::size_t end = std::min(text.find('\n', pos), text.size());
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            ++lineNumber;
            if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
            const std::vector<std::string_view> words = Words(line);
            if (words.empty()) continue;
            if (words[0] == "v") builder.Position(Vector(words));
            else if (words[0] == "vn") builder.Normal(Vector(words));
            else if (words[0] == "f") builder.Face(words);
            else if (!Ignored(words[0])) throw ParseError{"unknown statement \"" + std::string(words[0]) + "\""};
        }
    } catch (const ParseError& e) {
        return {MeshData{}, label + ":" + std::to_string(lineNumber) + ": " + e.reason};
    }
    if (!builder.HasFaces()) return {MeshData{}, label + ": the file has no faces"};
    return {builder.Finish(), ""};
}

MeshFile::Result MeshFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {MeshData{}, path + ": cannot read the mesh file"};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > kMaxFileBytes)
        return {MeshData{}, path + ": the mesh file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB"};
    in.seekg(0);
    // The buffer is sized from the file's length, so the limit has to be checked before this.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    if (!in) return {MeshData{}, path + ": cannot read the mesh file"};
    return Parse(text, path);
}

}  // namespace uf
