CREATE OR REPLACE FUNCTION cur_local_trigger_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE
  v_v INT;
  c CURSOR FOR SELECT v FROM inserted ORDER BY v NULLS FIRST;
  fetched_v_v v_v%TYPE;
BEGIN
  c := NULL;
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_v;
  IF FOUND THEN v_v := fetched_v_v; END IF;
  INSERT INTO cur_lt_log VALUES (v_v);
  IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER cur_local_trigger AFTER INSERT 
ON cur_lt_items 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE cur_local_trigger_trigger_function();

