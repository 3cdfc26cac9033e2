import type { SegmentOption } from "../../kit";

export type SplitMode = "manual" | "random" | "captains";

export const SPLIT_MODES: readonly (SegmentOption<SplitMode> & {
  hint: string;
})[] = [
  {
    id: "manual",
    label: "Вручную",
    hint: "Нажмите «A» или «B» у человека или перетащите его в колонку.",
  },
  {
    id: "random",
    label: "Случайно",
    hint: "Поровну и случайно. Не понравилось? Нажмите «Перемешать» ещё раз.",
  },
  {
    id: "captains",
    label: "Капитаны",
    hint: "Отметьте двух капитанов звездой, дальше капитаны выбирают по очереди: нажимайте на того, кого назвал капитан.",
  },
];
