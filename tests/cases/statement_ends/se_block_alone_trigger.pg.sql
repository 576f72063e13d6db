CREATE OR REPLACE FUNCTION se_block_alone_trigger_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE
  v_c INT;
BEGIN
  BEGIN SELECT COUNT(*) INTO v_c FROM inserted; END; INSERT INTO se_bat_log VALUES (v_c);
  BEGIN
    BEGIN INSERT INTO se_bat_log VALUES (v_c * 10); END;
  END;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE TRIGGER se_block_alone_trigger AFTER INSERT 
ON se_bat_t 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE se_block_alone_trigger_trigger_function();

