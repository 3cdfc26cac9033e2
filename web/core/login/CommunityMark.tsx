import { initials } from "../../kit";

// A community has no picture of its own: its initials on a tile stand for it. (The kit's
// Avatar draws people, with their uploaded or ready-made pictures.)
export function CommunityMark({ name }: { name: string }) {
  return (
    <span className="invite-hero-mark" aria-hidden="true">
      {initials(name)}
    </span>
  );
}
