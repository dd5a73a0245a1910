// Compiled against a single layer; the header it names must be out of that layer's sight.
#include LUMIVOX_PROBE_HEADER
