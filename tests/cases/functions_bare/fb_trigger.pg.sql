CREATE OR REPLACE FUNCTION fb_count_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_sqlrowcount INT;
BEGIN
  UPDATE fb_gc SET n = n + 1;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  IF v_sqlrowcount = 0 THEN
    INSERT INTO fb_gc (n) VALUES (1);
  END IF;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER fb_count AFTER INSERT 
ON fb_g 
FOR EACH STATEMENT
EXECUTE PROCEDURE fb_count_trigger_function();

