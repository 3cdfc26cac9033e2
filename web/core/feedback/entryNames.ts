const NAME_LIMIT = 80;

/**
 * A file's name as an archive entry: only letters, digits, "_", "-" and single dots survive,
 * so whoever unpacks the archive never meets a path or a parent-folder step.
 */
export function cleanEntryName(name: string): string {
  const kept = name
    .replace(/[^\p{L}\p{N}._-]+/gu, "_")
    .slice(-NAME_LIMIT)
    // Nothing but dots ("..", ".") would step out of the folder or name none.
    .replace(/^\.+$/, "");
  return kept === "" ? "file" : kept;
}

/** Hands out cleaned names, putting "1-" in front while a name is taken. */
export class EntryNames {
  private readonly used = new Set<string>();

  take(folder: string, name: string): string {
    let clean = cleanEntryName(name);
    while (this.used.has(`${folder}/${clean}`)) clean = `1-${clean}`;
    const entry = `${folder}/${clean}`;
    this.used.add(entry);
    return entry;
  }
}
