/*
 * Turns text paths such as "/menu/item#3[1]" into scene nodes, and nodes back into such paths.
 * NodePath::parse() splits the text at slashes and parseStep() takes each piece apart; findNode()
 * then walks the tree and tests candidates with matches(). pathOf() counts siblings with the same
 * matches(), so the indices it writes mean what findNode() reads. Failed lookups return a message
 * that says which step went wrong and what was there instead.
 */
#include "tools/harness/NodePath.h"

#include <cxxabi.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <typeinfo>

#include "engine/scene/Node.h"

namespace harness {

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower() is undefined for negative values,
    // which plain char can hold for non-ASCII bytes.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Tags and indices: whole numbers written as digits (with a sign for tags). Kept apart from
// the script's numbers (ScriptNumbers.h): node paths are also read by the phone library's probe.
bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so "12a" fails, as does a number too large for int. A minus
    // sign is accepted; a leading plus or space is not.
    return ec == std::errc() && p == s.data() + s.size();
}

// Works from the right: the index in brackets, then the tag, then the name or type.
// "type:Button#7[2]" gives index 2, tag 7 and type "button", with the name left empty.
bool parseStep(std::string_view s, PathStep& step, std::string& error) {
    step.text = std::string(s);
    std::string_view rest = s;
    if (!rest.empty() && rest.back() == ']') {
        size_t open = rest.rfind('[');
        if (open == std::string_view::npos) {
            error = "step \"" + step.text + "\" has \"]\" without \"[\"";
            return false;
        }
        // Cuts off both brackets: in "ok[12]" open is 2 and the size 6, which leaves 2 characters,
        // "12". Empty brackets leave nothing, which parseInt() refuses.
        std::string_view k = rest.substr(open + 1, rest.size() - open - 2);
        if (!parseInt(k, step.index) || step.index < 0) {
            error = "step \"" + step.text + "\": the index in [...] must be a number >= 0";
            return false;
        }
        rest = rest.substr(0, open);
    }
    // Everything after the first "#" has to be the tag, so "a#b#3" is an error.
    size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        int tag = 0;
        if (!parseInt(rest.substr(hash + 1), tag)) {
            error = "step \"" + step.text + "\": the tag after \"#\" must be a number";
            return false;
        }
        step.tag = tag;
        rest = rest.substr(0, hash);
    }
    step.name = std::string(rest);
    // rfind() from position 0 is a prefix test. The type is stored in lower case because matches()
    // lowers the node's names before comparing.
    if (step.name.rfind("type:", 0) == 0) {
        step.type = lower(step.name.substr(5));
        step.name.clear();
        if (step.type.empty()) {
            error = "step \"" + step.text + "\": say which type after \"type:\"";
            return false;
        }
        return true;
    }
    // A tag alone, as in "#3", is enough; an index alone, as in "[2]", is not.
    if (step.name.empty() && !step.tag) {
        error = "step \"" + step.text + "\" names no node";
        return false;
    }
    return true;
}

// Parts left out of the step set no condition, and those given must all hold. Names compare with
// case; a type ignores case and may equal either the node's own type name or its C++ class name.
bool matches(const sprout::Node* n, const PathStep& step) {
    if (!step.name.empty() && n->getName() != step.name) return false;
    if (!step.type.empty() && lower(n->getTypeName()) != step.type &&
        lower(classNameOf(n)) != step.type)
        return false;
    if (step.tag && n->getTag() != *step.tag) return false;
    return true;
}

// The children of `parent`, for messages; at most a dozen.
std::string listChildren(const sprout::Node* parent) {
    const auto& kids = parent->getChildren();
    if (kids.empty()) return "it has no children";
    std::string out = "its children: ";
    size_t shown = 0;
    for (const sprout::Node* k : kids) {
        // With 15 children, 12 are described and the text ends in ", ... (15 in all)".
        if (shown == 12) {
            out += ", ... (" + std::to_string(kids.size()) + " in all)";
            break;
        }
        if (shown++) out += ", ";
        out += describeNode(k);
    }
    return out;
}

// Uses the steps as they were typed, so messages quote the caller's own spelling.
std::string joinSteps(const NodePath& p, size_t count) {
    std::string out = p.rooted ? "/" : "";
    for (size_t i = 0; i < count; ++i) {
        if (i) out += "/";
        out += p.steps[i].text;
    }
    return out;
}

}  // namespace

bool NodePath::parse(std::string_view path, NodePath& out, std::string& error) {
    out = NodePath();
    out.text = std::string(path);
    if (path.empty()) {
        error = "empty path";
        return false;
    }
    std::string_view rest = path;
    if (rest.front() == '/') {
        out.rooted = true;
        rest.remove_prefix(1);
    }
    while (true) {
        size_t slash = rest.find('/');
        // Without a slash, find() returns npos and substr() takes all that is left. An empty piece
        // covers "/", "a//b" and a trailing slash, so a successful parse yields at least one step,
        // which findNode() relies on.
        std::string_view piece = rest.substr(0, slash);
        if (piece.empty()) {
            error = "path \"" + out.text + "\" has an empty step";
            return false;
        }
        PathStep step;
        if (!parseStep(piece, step, error)) {
            error = "path \"" + out.text + "\": " + error;
            return false;
        }
        out.steps.push_back(std::move(step));
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

Lookup findNode(sprout::Node* from, std::string_view text) {
    Lookup result;
    NodePath path;
    if (!NodePath::parse(text, path, result.error)) return result;
    if (!from) {
        result.error = "path \"" + path.text + "\": there is no running scene";
        return result;
    }

    const PathStep& first = path.steps.front();
    sprout::Node* at = nullptr;
    // Counts matches, not nodes: the increment runs only after matches() succeeds, so "item[1]"
    // skips the first node that matches "item". After a failure it tells how many there were.
    int seen = 0;
    if (path.rooted) {
        // A leading slash limits the first step to direct children; the starting node itself is
        // not tested in either form.
        for (sprout::Node* k : from->getChildren())
            if (matches(k, first) && seen++ == first.index) {
                at = k;
                break;
            }
    } else {
        // Breadth first: the shallowest match wins, in child order at each depth.
        std::deque<sprout::Node*> queue(from->getChildren().begin(), from->getChildren().end());
        while (!queue.empty() && !at) {
            sprout::Node* n = queue.front();
            queue.pop_front();
            // Here the index runs over the whole tree in breadth-first order, not per parent.
            if (matches(n, first) && seen++ == first.index) at = n;
            for (sprout::Node* k : n->getChildren())
                queue.push_back(k);
        }
    }
    if (!at) {
        std::string where = describeNode(from);
        // Some nodes matched but fewer than the index asked for, so the message gives their number
        // instead of saying that there are none.
        if (seen > 0)
            result.error = "path \"" + path.text + "\": step 1 \"" + first.text +
                           "\" not found: only " + std::to_string(seen) + " node(s) match \"" +
                           (!first.type.empty()  ? "type:" + first.type
                            : first.name.empty() ? "#" + std::to_string(*first.tag)
                                                 : first.name) +
                           "\" " + (path.rooted ? "directly " : "") + "under " + where;
        else
            result.error = "path \"" + path.text + "\": step 1 \"" + first.text +
                           "\" not found: no node " + (path.rooted ? "directly " : "") + "under " +
                           where + " matches it" +
                           (path.rooted ? " (" + listChildren(from) + ")" : "");
        return result;
    }

    // Later steps look at direct children only and do not go back. If the first "list" has no
    // "item", a second "list" that has one is not tried; the path must say "list[1]/item".
    for (size_t i = 1; i < path.steps.size(); ++i) {
        const PathStep& step = path.steps[i];
        sprout::Node* next = nullptr;
        int count = 0;
        for (sprout::Node* k : at->getChildren())
            if (matches(k, step) && count++ == step.index) {
                next = k;
                break;
            }
        // Steps are numbered from 1 in messages, and the first i steps, which did match, show how
        // far the path led.
        if (!next) {
            result.error =
                "path \"" + path.text + "\": step " + std::to_string(i + 1) + " \"" + step.text +
                "\" not found under \"" + joinSteps(path, i) + "\" (" +
                (count > 0 ? "only " + std::to_string(count) + " child(ren) match; " : "") +
                listChildren(at) + ")";
            return result;
        }
        at = next;
    }
    result.node = at;
    return result;
}

// Gives "play#3", "play" or "#3", and the type name in angle brackets for a node with neither name
// nor tag. A tag of -1 counts as no tag.
std::string describeNode(const sprout::Node* node) {
    if (!node) return "<none>";
    std::string out = node->getName();
    if (node->getTag() != -1) out += "#" + std::to_string(node->getTag());
    if (out.empty()) out = std::string("<") + node->getTypeName() + ">";
    return out;
}

// Returns an empty string when the node is not below root, and also for root itself or a null
// node.
std::string pathOf(const sprout::Node* root, const sprout::Node* node) {
    std::vector<std::string> steps;
    for (const sprout::Node* n = node; n && n != root; n = n->getParent()) {
        const sprout::Node* parent = n->getParent();
        if (!parent) return "";
        std::string step;
        PathStep match;
        match.name = n->getName();
        // A step must name something, so a node without a name gets its tag even if that is -1;
        // "#-1" parses and matches again.
        if (n->getTag() != -1 || n->getName().empty()) match.tag = n->getTag();
        int index = 0;
        // Counts the earlier siblings that the same step would match. Two of them before the node
        // give "item[2]", and none leaves the index out.
        for (const sprout::Node* k : parent->getChildren()) {
            if (k == n) break;
            if (matches(k, match)) ++index;
        }
        step = match.name;
        if (match.tag) step += "#" + std::to_string(*match.tag);
        if (index) step += "[" + std::to_string(index) + "]";
        steps.push_back(step);
        if (parent == root) break;
    }
    std::string out;
    // The steps were gathered from the node upwards, so they are joined in reverse. The leading
    // slash ties the first one to the direct children of root.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        out += "/" + *it;
    return out;
}

std::string classNameOf(const sprout::Node* node) {
    // Dereferencing gives the object's runtime class rather than the declared one, and means that
    // the node must not be null.
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // __cxa_demangle() returns memory from malloc(), already copied into name here; freeing null
    // after a failure does nothing.
    std::free(plain);
    // Keeps what follows the last "::", so "game::ui::Button" becomes "Button".
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace harness
