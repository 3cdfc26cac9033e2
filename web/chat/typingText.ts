export function typingText(names: readonly string[]): string | null {
  const [a, b, c] = names;
  switch (names.length) {
    case 0:
      return null;
    case 1:
      return `${a} печатает…`;
    case 2:
      return `${a} и ${b} печатают…`;
    case 3:
      return `${a}, ${b} и ${c} печатают…`;
    default:
      return `${a}, ${b} и ещё ${names.length - 2} печатают…`;
  }
}
