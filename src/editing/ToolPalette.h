#pragma once

// The tool the timeline works with, as the tool palette holds it. The canvas reads it on every
// press, drag and release, and hands the palette back to the pointer when a tool's use ends.
class ToolPalette
{
public:
    // Tool IDs: these two, or 0 to 6, the drawing tool of the section type of that code.
    static constexpr int Disable = -2;
    static constexpr int Pointer = -1;

    static constexpr bool isDrawingTool(int tool) { return tool >= 0 && tool <= 6; }

    virtual ~ToolPalette() = default;

    virtual int SelectedToolID() = 0;
    // Selects the pointer with its button lit, as a freshly opened palette shows it.
    virtual void returnToPointer() = 0;
};
