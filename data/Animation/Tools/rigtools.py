"""What the generators of the primitive rig share: the bone paths from the rig's root, the curve helpers of
clip files, and the writer of template files."""
import json

H = "metarig/hips"
SPINE = H + "/spine"
CHEST = SPINE + "/chest"
HEAD = CHEST + "/neck/head"
ARM_L = CHEST + "/shoulder.L/upper_arm.L"
ARM_R = CHEST + "/shoulder.R/upper_arm.R"
FORE_L = ARM_L + "/forearm.L"
FORE_R = ARM_R + "/forearm.R"
THIGH_L = H + "/thigh.L"
THIGH_R = H + "/thigh.R"
SHIN_L = THIGH_L + "/shin.L"
SHIN_R = THIGH_R + "/shin.R"


def r(v):
    return round(v, 4)


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[r(x) for x in k] for k in keys]}


def sampled(length, n, fn):
    """Keys of one pass: fn(phase in [0, 1]) -> value tuple."""
    return [[length * k / n] + list(fn(k / n)) for k in range(n + 1)]


def write_template(path, objects):
    """A template file: one object a line."""
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"objects": [\n')
        f.write(",\n".join(json.dumps(o, ensure_ascii=False, separators=(",", ":")) for o in objects))
        f.write("\n]}\n")
