CREATE OR REPLACE FUNCTION tg_cursor_deleted_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE
  v_a INT;
  v_b INT;
  c1 CURSOR FOR (SELECT a, b FROM DELETED);
  fetched_v_a v_a%TYPE;
  fetched_v_b v_b%TYPE;
BEGIN
  OPEN c1;
  FETCH NEXT FROM c1 INTO fetched_v_a, fetched_v_b;
  IF FOUND THEN v_a := fetched_v_a; v_b := fetched_v_b; END IF;
  WHILE FOUND
  LOOP
    INSERT INTO tg_cd_log (a, b) VALUES (v_a, v_b);
    FETCH NEXT FROM c1 INTO fetched_v_a, fetched_v_b;
    IF FOUND THEN v_a := fetched_v_a; v_b := fetched_v_b; END IF;
  END LOOP;
  CLOSE c1;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tg_cursor_deleted AFTER DELETE 
ON tg_cd_items 
REFERENCING OLD TABLE AS DELETED
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_cursor_deleted_trigger_function();

