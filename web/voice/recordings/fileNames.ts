// Names of recordings and of the tracks inside them.

const CYRILLIC: Record<string, string> = {
  а: "a",
  б: "b",
  в: "v",
  г: "g",
  д: "d",
  е: "e",
  ё: "e",
  ж: "zh",
  з: "z",
  и: "i",
  й: "y",
  к: "k",
  л: "l",
  м: "m",
  н: "n",
  о: "o",
  п: "p",
  р: "r",
  с: "s",
  т: "t",
  у: "u",
  ф: "f",
  х: "h",
  ц: "ts",
  ч: "ch",
  ш: "sh",
  щ: "sch",
  ъ: "",
  ы: "y",
  ь: "",
  э: "e",
  ю: "yu",
  я: "ya",
};

function latinLetter(char: string): string {
  const lower = char.toLowerCase();
  const latin = CYRILLIC[lower];
  if (latin === undefined) return char;
  if (lower === char || latin === "") return latin;
  return latin[0].toUpperCase() + latin.slice(1);
}

/** A name in Latin letters for file names that every archive tool and system takes. */
export function transliterateName(name: string, fallback: string): string {
  const latin = [...name].map(latinLetter).join("").normalize("NFKD");
  const safe = latin
    .replace(/[^A-Za-z0-9_-]+/g, "-")
    .replace(/^-+|-+$/g, "")
    .slice(0, 32);
  return safe || fallback;
}

/** A name kept in its own script, with only what file systems refuse replaced. */
export function retroFileSafe(name: string): string {
  const safe = name.replace(/[^\p{L}\p{N}_-]+/gu, "_").slice(0, 40);
  return safe || "participant";
}

/**
 * The file name, with "-2" added until no earlier name matches it. Case is ignored: archives
 * are unpacked on systems where in-Anya.wav and in-anya.wav are the same file.
 */
export function freeFileName(stem: string, used: Set<string>): string {
  let candidate = stem;
  while (used.has(`${candidate}.wav`.toLowerCase())) candidate += "-2";
  const name = `${candidate}.wav`;
  used.add(name.toLowerCase());
  return name;
}

const two = (value: number) => String(value).padStart(2, "0");

/** YYYYMMDD-HHMMSS in local time. */
export function localStamp(at: Date): string {
  return `${at.getFullYear()}${two(at.getMonth() + 1)}${two(at.getDate())}-${two(at.getHours())}${two(at.getMinutes())}${two(at.getSeconds())}`;
}

/** YYYYMMDD-HHMMSS in UTC. */
export function utcStamp(at: Date): string {
  return `${at.getUTCFullYear()}${two(at.getUTCMonth() + 1)}${two(at.getUTCDate())}-${two(at.getUTCHours())}${two(at.getUTCMinutes())}${two(at.getUTCSeconds())}`;
}
