CREATE OR REPLACE FUNCTION tg_ci_audit_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE
  v_id INT;
  v_old INT;
  c CURSOR FOR
    SELECT i.id, d.id FROM inserted i LEFT JOIN deleted d ON d.id = i.id
    UNION ALL
    SELECT d.id, d.id FROM deleted d WHERE NOT EXISTS (SELECT 1 FROM inserted i WHERE i.id = d.id);
    fetched_v_id v_id%TYPE;
    fetched_v_old v_old%TYPE;
BEGIN
  c := NULL;
    OPEN c;
  FETCH NEXT FROM c INTO fetched_v_id, fetched_v_old;
  IF FOUND THEN v_id := fetched_v_id; v_old := fetched_v_old; END IF;
  WHILE FOUND
  LOOP
    INSERT INTO tg_ci_log (id, what)
    VALUES (v_id, CASE WHEN v_old IS NULL THEN 'I' WHEN NOT EXISTS (SELECT 1 FROM inserted) THEN 'D' ELSE 'U' END);
    FETCH NEXT FROM c INTO fetched_v_id, fetched_v_old;
    IF FOUND THEN v_id := fetched_v_id; v_old := fetched_v_old; END IF;
  END LOOP;
  CLOSE c;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION tg_ci_audit_insert_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE
  v_id INT;
  v_old INT;
  c CURSOR FOR
    SELECT i.id, d.id FROM inserted i LEFT JOIN (SELECT * FROM INSERTED WHERE FALSE) d ON d.id = i.id
    UNION ALL
    SELECT d.id, d.id FROM (SELECT * FROM INSERTED WHERE FALSE) d WHERE NOT EXISTS (SELECT 1 FROM inserted i WHERE i.id = d.id);
    fetched_v_id v_id%TYPE;
    fetched_v_old v_old%TYPE;
BEGIN
  c := NULL;
    OPEN c;
  FETCH NEXT FROM c INTO fetched_v_id, fetched_v_old;
  IF FOUND THEN v_id := fetched_v_id; v_old := fetched_v_old; END IF;
  WHILE FOUND
  LOOP
    INSERT INTO tg_ci_log (id, what)
    VALUES (v_id, CASE WHEN v_old IS NULL THEN 'I' WHEN NOT EXISTS (SELECT 1 FROM inserted) THEN 'D' ELSE 'U' END);
    FETCH NEXT FROM c INTO fetched_v_id, fetched_v_old;
    IF FOUND THEN v_id := fetched_v_id; v_old := fetched_v_old; END IF;
  END LOOP;
  CLOSE c;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION tg_ci_audit_delete_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE
  v_id INT;
  v_old INT;
  c CURSOR FOR
    SELECT i.id, d.id FROM (SELECT * FROM DELETED WHERE FALSE) i LEFT JOIN deleted d ON d.id = i.id
    UNION ALL
    SELECT d.id, d.id FROM deleted d WHERE NOT EXISTS (SELECT 1 FROM (SELECT * FROM DELETED WHERE FALSE) i WHERE i.id = d.id);
    fetched_v_id v_id%TYPE;
    fetched_v_old v_old%TYPE;
BEGIN
  c := NULL;
    OPEN c;
  FETCH NEXT FROM c INTO fetched_v_id, fetched_v_old;
  IF FOUND THEN v_id := fetched_v_id; v_old := fetched_v_old; END IF;
  WHILE FOUND
  LOOP
    INSERT INTO tg_ci_log (id, what)
    VALUES (v_id, CASE WHEN v_old IS NULL THEN 'I' WHEN NOT EXISTS (SELECT 1 FROM (SELECT * FROM DELETED WHERE FALSE) AS INSERTED) THEN 'D' ELSE 'U' END);
    FETCH NEXT FROM c INTO fetched_v_id, fetched_v_old;
    IF FOUND THEN v_id := fetched_v_id; v_old := fetched_v_old; END IF;
  END LOOP;
  CLOSE c;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tg_ci_audit_insert AFTER INSERT 
ON tg_ci_items 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_ci_audit_insert_trigger_function();

CREATE OR REPLACE TRIGGER tg_ci_audit_update AFTER UPDATE 
ON tg_ci_items 
REFERENCING NEW TABLE AS INSERTED OLD TABLE AS DELETED
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_ci_audit_trigger_function();

CREATE OR REPLACE TRIGGER tg_ci_audit_delete AFTER DELETE 
ON tg_ci_items 
REFERENCING OLD TABLE AS DELETED
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_ci_audit_delete_trigger_function();

 
CREATE OR REPLACE FUNCTION tg_ci_orders_in_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE
  v_id INT;
  v_qty INT;
  c CURSOR FOR SELECT id, qty FROM tg_ci_orders_in$inserted AS inserted ORDER BY id NULLS FIRST;
v_outer_depth TEXT;
  fetched_v_id v_id%TYPE;
  fetched_v_qty v_qty%TYPE;
BEGIN
  v_outer_depth := current_setting('pellador_trigger.dbo.tg_ci_orders_in', TRUE);
  IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;
  PERFORM pellador_check_nesting();
  PERFORM set_config('pellador_trigger.dbo.tg_ci_orders_in', pg_trigger_depth()::TEXT, TRUE);
  IF to_regclass('pg_temp.tg_ci_orders_in$inserted') IS NULL THEN CREATE TEMPORARY TABLE tg_ci_orders_in$inserted AS SELECT * FROM tg_ci_orders WITH NO DATA; END IF;
  IF to_regclass('pg_temp.tg_ci_orders_in$deleted') IS NULL THEN CREATE TEMPORARY TABLE tg_ci_orders_in$deleted AS SELECT * FROM tg_ci_orders WITH NO DATA; END IF;
  OPEN c;
  FETCH NEXT FROM c INTO fetched_v_id, fetched_v_qty;
  IF FOUND THEN v_id := fetched_v_id; v_qty := fetched_v_qty; END IF;
  WHILE FOUND
  LOOP
    INSERT INTO tg_ci_orders (id, qty) VALUES (v_id, v_qty * 10);
    INSERT INTO tg_ci_log (id, what) VALUES (v_id, 'O');
    FETCH NEXT FROM c INTO fetched_v_id, fetched_v_qty;
    IF FOUND THEN v_id := fetched_v_id; v_qty := fetched_v_qty; END IF;
  END LOOP;
  CLOSE c;
DELETE FROM tg_ci_orders_in$inserted; DELETE FROM tg_ci_orders_in$deleted; PERFORM pellador_nested_rows_back('tg_ci_orders_in$inserted', 'tg_ci_orders_in$deleted', 'pellador_instead_of.dbo.tg_ci_orders', TG_OP); PERFORM set_config('pellador_trigger.dbo.tg_ci_orders_in', v_outer_depth, TRUE); RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION tg_ci_orders_in_rows_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF current_setting('pellador_trigger.dbo.tg_ci_orders_in', TRUE) = (pg_trigger_depth() - 1)::TEXT AND TG_WHEN = 'BEFORE' THEN RETURN NEW; END IF;
  IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('pellador_instead_of.dbo.tg_ci_orders', pg_trigger_depth()::TEXT || TG_OP, TRUE); PERFORM pellador_nested_rows_aside('tg_ci_orders_in$inserted', 'tg_ci_orders_in$deleted', 'pellador_trigger.dbo.tg_ci_orders_in'); RETURN NULL; END IF;
  IF to_regclass('pg_temp.tg_ci_orders_in$inserted') IS NULL THEN CREATE TEMPORARY TABLE tg_ci_orders_in$inserted AS SELECT * FROM tg_ci_orders WITH NO DATA; END IF; INSERT INTO tg_ci_orders_in$inserted SELECT NEW.*;
  RETURN CASE WHEN TG_WHEN = 'BEFORE' THEN NULL ELSE NEW END;
END;
$$ LANGUAGE plpgsql;

DO $instead_of$ BEGIN
CREATE OR REPLACE TRIGGER tg_ci_orders_in_rows INSTEAD OF INSERT 
ON tg_ci_orders 
FOR EACH ROW
EXECUTE PROCEDURE tg_ci_orders_in_rows_function();
EXCEPTION WHEN wrong_object_type THEN
CREATE OR REPLACE TRIGGER tg_ci_orders_in_rows BEFORE INSERT 
ON tg_ci_orders 
FOR EACH ROW
EXECUTE PROCEDURE tg_ci_orders_in_rows_function();
END $instead_of$;

CREATE OR REPLACE TRIGGER tg_ci_orders_in_statement BEFORE INSERT 
ON tg_ci_orders 
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_ci_orders_in_rows_function();

CREATE OR REPLACE TRIGGER tg_ci_orders_in AFTER INSERT 
ON tg_ci_orders 
FOR EACH STATEMENT
EXECUTE PROCEDURE tg_ci_orders_in_trigger_function();

