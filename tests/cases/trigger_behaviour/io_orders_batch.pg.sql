CREATE TABLE io_orders (id INT, qty INT);
CREATE TABLE io_load_stats (batches INT, after_runs INT, after_rows INT, first_count INT);
CREATE OR REPLACE FUNCTION io_orders_clamp_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE
  v_n INT;
v_outer_depth TEXT;
BEGIN
  v_outer_depth := current_setting('pellador_trigger.dbo.io_orders_clamp', TRUE);
  IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;
  PERFORM pellador_check_nesting();
  PERFORM set_config('pellador_trigger.dbo.io_orders_clamp', pg_trigger_depth()::TEXT, TRUE);
  IF to_regclass('pg_temp.io_orders_clamp$inserted') IS NULL THEN CREATE TEMPORARY TABLE io_orders_clamp$inserted AS SELECT * FROM io_orders WITH NO DATA; END IF;
  IF to_regclass('pg_temp.io_orders_clamp$deleted') IS NULL THEN CREATE TEMPORARY TABLE io_orders_clamp$deleted AS SELECT * FROM io_orders WITH NO DATA; END IF;
  v_n := (SELECT COUNT(*) FROM io_orders_clamp$inserted);
  UPDATE io_load_stats SET first_count = v_n;
  INSERT INTO io_orders (id, qty) SELECT id, CASE WHEN qty < 0 THEN 0 ELSE qty END FROM io_orders_clamp$inserted AS inserted;
  UPDATE io_load_stats SET batches = batches + 1;
DELETE FROM io_orders_clamp$inserted; DELETE FROM io_orders_clamp$deleted; PERFORM pellador_nested_rows_back('io_orders_clamp$inserted', 'io_orders_clamp$deleted', 'pellador_instead_of.dbo.io_orders', TG_OP); PERFORM set_config('pellador_trigger.dbo.io_orders_clamp', v_outer_depth, TRUE); RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION io_orders_clamp_rows_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF current_setting('pellador_trigger.dbo.io_orders_clamp', TRUE) = (pg_trigger_depth() - 1)::TEXT THEN RETURN NEW; END IF;
  IF TG_LEVEL = 'STATEMENT' THEN PERFORM set_config('pellador_instead_of.dbo.io_orders', pg_trigger_depth()::TEXT || TG_OP, TRUE); PERFORM pellador_nested_rows_aside('io_orders_clamp$inserted', 'io_orders_clamp$deleted', 'pellador_trigger.dbo.io_orders_clamp'); RETURN NULL; END IF;
  IF to_regclass('pg_temp.io_orders_clamp$inserted') IS NULL THEN CREATE TEMPORARY TABLE io_orders_clamp$inserted AS SELECT * FROM io_orders WITH NO DATA; END IF; INSERT INTO io_orders_clamp$inserted SELECT NEW.*;
  RETURN NULL;
END;
$$ LANGUAGE plpgsql;

CREATE OR REPLACE TRIGGER io_orders_clamp_rows BEFORE INSERT 
ON io_orders 
FOR EACH ROW
EXECUTE PROCEDURE io_orders_clamp_rows_function();

CREATE OR REPLACE TRIGGER io_orders_clamp_statement BEFORE INSERT 
ON io_orders 
FOR EACH STATEMENT
EXECUTE PROCEDURE io_orders_clamp_rows_function();

CREATE OR REPLACE TRIGGER io_orders_clamp AFTER INSERT 
ON io_orders 
FOR EACH STATEMENT
EXECUTE PROCEDURE io_orders_clamp_trigger_function();

 
CREATE OR REPLACE FUNCTION io_orders_count_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF current_setting('pellador_instead_of.dbo.io_orders', TRUE) = pg_trigger_depth()::TEXT || TG_OP THEN RETURN NULL; END IF;
  UPDATE io_load_stats SET after_runs = after_runs + 1, after_rows = after_rows + (SELECT COUNT(*) FROM inserted);
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER io_orders_count AFTER INSERT 
ON io_orders 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE io_orders_count_trigger_function();

 
