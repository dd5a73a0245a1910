#pragma once

// The project document type that the application registers: on Linux a project file is known
// by its extension; the type and creator codes are kept for the record of the file format.
namespace FileTypes {

inline constexpr char ProjectTypeName[] = "Lumivox/project";
inline constexpr char ProjectExtension[] = "vqp";
inline constexpr char ProjectPattern[] = "*.vqp";
inline constexpr char ProjectMacType[] = "Lmvp";
inline constexpr char ProjectMacCreator[] = "Lmvx";

} // namespace FileTypes
