#include <cstdio>
#include <optional>
#include <sstream>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/WindowView.h"

namespace
{
constexpr int READ_TIMEOUT_MS = 20000;

// One line of window-tree's listing.
struct Node
{
    int depth = 0;
    int parent = -1; // index of the enclosing node, -1 for the application
    std::string role;
    std::string name;
    std::string text;
    std::string
        states; // letters: s sensitive, f focused, m multi-line, e editable, v showing, a active
    WindowRect box = {};
    // The NAME=VALUE fields after the six every line has.
    std::string textTail;      // tail=: a text read by its ends
    long long textLength = -1; // length=
    int selectionStart = -1;   // selection=START,END
    int selectionEnd = -1;
    int lineWidth = -1;        // linewidth=: a multi-line text's first line

    bool Has(char state) const { return states.find(state) != std::string::npos; }
};

std::vector<Node> ParseListing(const std::string& listing)
{
    std::vector<Node> nodes;
    std::vector<int> openAtDepth;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line))
    {
        const std::vector<std::string> fields = UnescapedFields(line);
        if (fields.size() < 6)
            continue;
        Node node;
        node.depth = std::stoi(fields[0]);
        node.role = fields[1];
        node.name = fields[2];
        node.text = fields[3];
        node.states = fields[4];
        std::sscanf(fields[5].c_str(), "%d,%d,%d,%d", &node.box.x, &node.box.y, &node.box.width,
                    &node.box.height);
        for (size_t i = 6; i < fields.size(); ++i)
        {
            const std::string& field = fields[i];
            if (field.rfind("tail=", 0) == 0)
                node.textTail = field.substr(5);
            else if (field.rfind("length=", 0) == 0)
                node.textLength = std::stoll(field.substr(7));
            else if (field.rfind("linewidth=", 0) == 0)
                node.lineWidth = std::stoi(field.substr(10));
            else if (field.rfind("selection=", 0) == 0)
                std::sscanf(field.c_str(), "selection=%d,%d", &node.selectionStart,
                            &node.selectionEnd);
        }
        openAtDepth.resize(node.depth + 1);
        node.parent = node.depth > 0 ? openAtDepth[node.depth - 1] : -1;
        openAtDepth[node.depth] = static_cast<int>(nodes.size());
        nodes.push_back(node);
    }
    return nodes;
}

class Tree
{
public:
    explicit Tree(std::vector<Node> nodes) : m_nodes(std::move(nodes)) {}

    const Node& operator[](int index) const { return m_nodes[index]; }
    int Size() const { return static_cast<int>(m_nodes.size()); }

    bool Within(int index, int ancestor) const
    {
        for (int at = index; at >= 0; at = m_nodes[at].parent)
            if (at == ancestor)
                return true;
        return false;
    }

    // The nodes below `ancestor` (all of them, or its children only) with
    // `role`, in the tree's order, which is the order the toolkit made them.
    std::vector<int> Below(int ancestor, const std::string& role, bool childrenOnly) const
    {
        std::vector<int> found;
        for (int i = ancestor + 1; i < static_cast<int>(m_nodes.size()); ++i)
            if (m_nodes[i].role == role &&
                (childrenOnly ? m_nodes[i].parent == ancestor : Within(i, ancestor)))
                found.push_back(i);
        return found;
    }

    // The first frame is the main window: the program makes it before any dialog.
    int MainFrame() const
    {
        for (int i = 0; i < static_cast<int>(m_nodes.size()); ++i)
            if (m_nodes[i].role == "frame")
                return i;
        return -1;
    }

    bool AnyFocusedBelow(int ancestor) const
    {
        for (int i = ancestor + 1; i < static_cast<int>(m_nodes.size()); ++i)
            if (m_nodes[i].Has('f') && Within(i, ancestor))
                return true;
        return false;
    }

private:
    std::vector<Node> m_nodes;
};

ViewedControl ControlOfNode(const Tree& tree, int index)
{
    ViewedControl control;
    if (index < 0)
        return control;
    const Node& node = tree[index];
    control.found = true;
    control.text = node.role == "text" ? node.text : node.name;
    if (node.role == "text")
    {
        control.textTail = node.textTail;
        control.textLength = node.textLength;
        control.selectionStart = node.selectionStart;
        if (node.lineWidth >= 0)
            control.textWidth = node.lineWidth;
        control.selectionEnd = node.selectionEnd;
    }
    control.enabled = node.Has('s');
    control.focused = node.Has('f') || tree.AnyFocusedBelow(index);
    control.box = node.box;
    for (int item : tree.Below(index, "menu item", false))
        control.items.push_back(tree[item].name);
    return control;
}

int Nth(const std::vector<int>& indexes, size_t n)
{
    return n < indexes.size() ? indexes[n] : -1;
}

WindowView ViewOf(const Tree& tree, int frame)
{
    WindowView view;
    view.title = tree[frame].name;
    view.box = tree[frame].box;
    view.active = tree[frame].Has('a');
    view.focusInside = tree.AnyFocusedBelow(frame);
    view.statusLine = ControlOfNode(tree, Nth(tree.Below(frame, "status bar", false), 0));

    // The panel that holds the controls: the one around the first combo box.
    const int combo = Nth(tree.Below(frame, "combo box", false), 0);
    if (combo < 0)
        return view;
    const int layout = tree[combo].parent;
    const std::vector<int> groups = tree.Below(layout, "panel", true);
    const std::vector<int> labels = tree.Below(layout, "label", true);
    const std::vector<int> combos = tree.Below(layout, "combo box", true);
    const std::vector<int> buttons = tree.Below(layout, "push button", true);
    view.infoBox = ControlOfNode(tree, Nth(groups, 0));
    view.answersBox = ControlOfNode(tree, Nth(groups, 1));
    view.commandsBox = ControlOfNode(tree, Nth(groups, 2));
    view.hostnameLabel = ControlOfNode(tree, Nth(labels, 0));
    view.mapLabel = ControlOfNode(tree, Nth(labels, 1));
    view.playersLabel = ControlOfNode(tree, Nth(labels, 2));
    view.spareLabel = ControlOfNode(tree, Nth(labels, 3));
    view.playerList = ControlOfNode(tree, Nth(combos, 0));
    view.kickButton = ControlOfNode(tree, Nth(buttons, 0));
    view.banButton = ControlOfNode(tree, Nth(buttons, 1));
    view.sendButton = ControlOfNode(tree, Nth(buttons, 2));
    // The answers: the read-only view inside the scrolled pane.
    const int pane = Nth(tree.Below(layout, "scroll pane", true), 0);
    view.answers = ControlOfNode(tree, pane < 0 ? -1 : Nth(tree.Below(pane, "text", true), 0));
    // The command box: its list from the combo box, the rest from its entry,
    // where the text is typed and the focus goes.
    const int commandCombo = Nth(combos, 1);
    if (commandCombo >= 0)
    {
        view.commandBox = ControlOfNode(tree, Nth(tree.Below(commandCombo, "text", true), 0));
        view.commandBox.items = ControlOfNode(tree, commandCombo).items;
    }
    view.argumentField = ControlOfNode(tree, Nth(tree.Below(layout, "text", true), 0));
    return view;
}

// `ends`: texts longer than twice this many characters are read by their ends; 0 reads them whole.
std::optional<Tree> ReadTree(pid_t program, size_t ends = 0)
{
    std::vector<std::string> command = {VELTRANE_SOURCE_DIR "/tests/desktop/window-tree"};
    if (ends > 0)
        command.insert(command.end(), {"--ends", std::to_string(ends)});
    command.push_back(std::to_string(program));
    std::string listing;
    if (!RunCommand(command, &listing, "", READ_TIMEOUT_MS))
        return std::nullopt;
    return Tree(ParseListing(listing));
}
} // namespace

std::optional<WindowView> AccessibilityReader::Read(pid_t program, unsigned long window) const
{
    return ReadEnds(program, window, 0);
}

std::optional<WindowView> AccessibilityReader::ReadEnds(pid_t program, unsigned long,
                                                        size_t characters) const
{
    const std::optional<Tree> tree = ReadTree(program, characters);
    const int frame = tree ? tree->MainFrame() : -1;
    if (frame < 0)
        return std::nullopt;
    return ViewOf(*tree, frame);
}

// A dialog is every other top-level window of the program that shows.
std::optional<std::vector<std::string>> AccessibilityReader::DialogLabels(pid_t program,
                                                                          unsigned long) const
{
    const std::optional<Tree> tree = ReadTree(program);
    const int frame = tree ? tree->MainFrame() : -1;
    if (frame < 0)
        return std::nullopt;
    std::vector<std::string> labels;
    for (int i = 0; i < tree->Size(); ++i)
        if ((*tree)[i].role == "label" && (*tree)[i].Has('v') && !tree->Within(i, frame))
            labels.push_back((*tree)[i].text);
    return labels;
}
