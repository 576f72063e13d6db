CREATE OR REPLACE FUNCTION tb_items_price_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_updated_price BOOLEAN;
BEGIN
  v_updated_price := TG_OP = 'INSERT' OR COALESCE(current_setting('pellador_updated.dbo.tb_items_price.price', TRUE), '') = pg_trigger_depth()::TEXT;
  PERFORM set_config('pellador_updated.dbo.tb_items_price.price', '', TRUE);
  IF NOT v_updated_price THEN RETURN NULL;
  END IF;
  INSERT INTO tb_price_log (step, id)
  SELECT CASE WHEN EXISTS (SELECT * FROM deleted) THEN 'update' ELSE 'insert' END, id FROM inserted;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE FUNCTION tb_items_price_insert_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_updated_price BOOLEAN;
BEGIN
  v_updated_price := TG_OP = 'INSERT' OR COALESCE(current_setting('pellador_updated.dbo.tb_items_price.price', TRUE), '') = pg_trigger_depth()::TEXT;
  PERFORM set_config('pellador_updated.dbo.tb_items_price.price', '', TRUE);
  IF NOT v_updated_price THEN RETURN NULL;
  END IF;
  INSERT INTO tb_price_log (step, id)
  SELECT CASE WHEN EXISTS (SELECT * FROM (SELECT * FROM INSERTED WHERE FALSE) AS DELETED) THEN 'update' ELSE 'insert' END, id FROM inserted;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tb_items_price_insert AFTER INSERT 
ON tb_items 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE tb_items_price_insert_trigger_function();

CREATE OR REPLACE TRIGGER tb_items_price_update AFTER UPDATE 
ON tb_items 
REFERENCING NEW TABLE AS INSERTED OLD TABLE AS DELETED
FOR EACH STATEMENT
EXECUTE PROCEDURE tb_items_price_trigger_function();


CREATE OR REPLACE FUNCTION tb_items_price_updated_function()
RETURNS TRIGGER
AS $$
BEGIN PERFORM set_config(TG_ARGV[0], pg_trigger_depth()::TEXT, TRUE); RETURN NULL; END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tb_items_price_updated_price BEFORE UPDATE OF price 
ON tb_items 
FOR EACH STATEMENT
EXECUTE PROCEDURE tb_items_price_updated_function('pellador_updated.dbo.tb_items_price.price');

