import { member, user } from "../core/realtime/testRecords";
import type { Member } from "../core/records/communities";

// Test helper: a member who is online, named as a test needs.
export const onlineMember = (
  id: string,
  name: string,
  over: Partial<Member> = {},
): Member =>
  member(id, {
    user: user(id, { display_name: name }),
    presence: "online",
    online: true,
    ...over,
  });
