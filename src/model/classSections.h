#pragma once

#include "Array2D.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <span>

// The section table: every section of one project, one row each. A row holds the section's
// numeric row (type, start, end, layer, slot counts, hidden flag), its section ID, and the
// values of its type in numbered slots of three kinds. Callers address a section by its row;
// the engines know it by its ID. Every cell access is bounds-checked and throws
// std::out_of_range outside the arrays.
//
// The table's revision moves on with every change that its members make; code that changes the
// public arrays itself calls touch(). Viewers compare it to the one they last showed.
class classSections
{
public:
    enum Column {
        ColType = 0,
        ColStart = 1,
        ColEnd = 2,
        ColLayer = 3,
        ColParameterCount = 4,
        ColBlendingCount = 5,
        ColStringCount = 6,
        ColHidden = 7,
    };

    enum Type {
        ColorFader = 0,
        Sound = 1,
        Background = 2,
        Camera = 3,
        Image3D = 4,
        Custom = 5,
        Image2D = 6,
    };

    QList<int> IDs;
    Array2D<QString> strings;
    Array2D<int> blendings;
    Array2D<float> parameters;
    Array2D<float> script;
    int lastsectionID = -1;

    virtual ~classSections() = default;

    virtual void SetBlending(int index, int slot, int code);
    virtual void SetParameter(int index, int slot, float value);
    virtual void SetLayer(int index, int layer);
    virtual void SetVisibility(int index, bool visible);
    virtual void SetEndTime(int index, float t);
    virtual void SetString(int index, int slot, const QString &text);
    virtual void SetStartTime(int index, float t);
    virtual int GetBlending(int index, int slot) const;
    virtual int GetID(int index) const;
    virtual bool GetVisibility(int index) const;
    virtual QString GetString(int index, int slot) const;
    virtual int GetType(int index) const;
    virtual float GetParameter(int index, int slot) const;
    virtual float GetStartTime(int index) const;
    virtual float GetEndTime(int index) const;
    virtual QString GetName(float index) const;
    virtual int GetSections() const;
    virtual int Create(int type, int layer, float start, float end);
    virtual int GetLayer(int index) const;

    virtual int GetParametersCount(int type) const;
    virtual int GetBlendingsCount(int type) const;
    virtual int GetStringsCount(int type) const;
    // The string slots of a type that name a pool file by its pool-relative path: the engine
    // reads the data copy of that file.
    static std::span<const int> poolFileSlots(int type);
    virtual int Count() const;
    virtual void CopyContents(int fromIndex, int toIndex);
    virtual QString GetAlphaMode(int code) const;
    virtual QString GetBlendingMode(int code) const;

    // Gives every row the cells that its type's slots and the timeline's columns address, as
    // a table read from a file may lack them; new cells hold 0, 0.0 or the empty text, as those
    // of a new section do. Every cell the table held stays.
    void widenToTypes();
    // The ID of a new section: lastsectionID, which moves on by one. Once that is the largest
    // Int32, the lowest ID that no row holds is given and lastsectionID stays.
    int newID();

    // Differs from any revision this table or another one had before a change; a copy of the
    // table shares its revision until one of them changes. Reading it costs nothing.
    std::uint64_t revision() const { return m_revision; }
    // Gives the table a new revision: for code that changes the public arrays itself.
    void touch();
    // Removes the row from every array; the later rows move up by one.
    void Delete(int index);

    // Compares the cells and IDs, not the revisions.
    bool operator==(const classSections &other) const;

private:
    std::uint64_t m_revision = nextRevision();

    // Revisions are drawn from one count for every table, so that a table put in place of
    // another never seems to be the one already shown.
    static std::uint64_t nextRevision();
};
