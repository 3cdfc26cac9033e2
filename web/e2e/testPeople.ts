import { connectAs } from "./socketClient";

type Person = Awaited<ReturnType<typeof connectAs>>;

/** Accounts a test signs in to the service directly; `closeAll` (after each test) ends them. */
export function testPeople(base: string) {
  const people: Person[] = [];
  return {
    async person(
      request: Parameters<typeof connectAs>[0],
      who: { email: string; password: string },
    ): Promise<Person> {
      const connected = await connectAs(request, base, who);
      people.push(connected);
      return connected;
    },
    closeAll() {
      for (const person of people.splice(0)) person.close();
    },
  };
}
